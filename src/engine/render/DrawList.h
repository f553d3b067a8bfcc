#pragma once
// The frame's draw list: everything a frame shows, in screen pixels (origin top-left, y down),
// in the order it is painted. Scene drawing and the widget kit fill it; a render device (the SDL
// back end) plays it. It knows nothing of any device, so frames can be built and checked headless.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color32.h"

namespace Engine {

// One corner of a triangle. Laid out like the back end's vertex so it can be handed over as is.
struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color;
    float u = 0.0f;
    float v = 0.0f;
};

// A clipping rectangle in screen pixels; `enabled` false means the whole screen.
struct DrawClip {
    bool enabled = false;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const DrawClip&, const DrawClip&) = default;
    bool Contains(float px, float py) const;
    DrawClip Intersect(const DrawClip& other) const;
};

// The font a text run is drawn with: size in screen pixels, weight and outline thickness.
struct FontStyle {
    int size = 20;
    bool bold = false;
    int outline = 0;

    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

// One line of text placed on the screen as a quad: corners top-left, top-right, bottom-right,
// bottom-left of the text's box at its natural size (the device maps the rendered line onto it).
struct DrawText {
    std::string text;
    FontStyle font;
    Color32 color;
    Color32 outlineColor{0, 0, 0, 255};
    float corners[4][2] = {};
};

class DrawList {
public:
    enum class Kind { Triangles, Text };

    struct Command {
        Kind kind = Kind::Triangles;
        std::uint32_t texture = 0;   // 0: untextured
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;          // indices are relative to firstVertex
        int indexCount = 0;
        int text = -1;               // index into Texts() for Kind::Text
        DrawClip clip;
    };

    void Clear(Color32 background = Color32{0, 0, 0, 255});
    void SetBackground(Color32 background) { m_Background = background; }
    Color32 Background() const { return m_Background; }

    // Triangles; joined to the previous command when texture and clip match.
    void AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                     std::uint32_t texture = 0, const DrawClip& clip = {});
    // A quad given corner by corner (top-left, top-right, bottom-right, bottom-left).
    void AddQuad(const DrawVertex corners[4], std::uint32_t texture = 0, const DrawClip& clip = {});
    // An axis-aligned rectangle, textured with the given uv rectangle or filled.
    void AddRect(float x, float y, float width, float height, Color32 color, std::uint32_t texture = 0,
                 float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f,
                 const DrawClip& clip = {});
    void AddText(DrawText text, const DrawClip& clip = {});

    const std::vector<Command>& Commands() const { return m_Commands; }
    const std::vector<DrawVertex>& Vertices() const { return m_Vertices; }
    const std::vector<int>& Indices() const { return m_Indices; }
    const std::vector<DrawText>& Texts() const { return m_Texts; }
    int TriangleCount() const;

private:
    Command& TriangleCommand(std::uint32_t texture, const DrawClip& clip);

    Color32 m_Background{0, 0, 0, 255};
    std::vector<Command> m_Commands;
    std::vector<DrawVertex> m_Vertices;
    std::vector<int> m_Indices;
    std::vector<DrawText> m_Texts;
};

}  // namespace Engine
