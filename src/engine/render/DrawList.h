#pragma once
// The frame's draw list: everything a frame shows, in the order it is drawn. The widget kit adds
// triangles and text lines in screen pixels (origin top-left, y down); scene drawing adds passes of
// 3D meshes (see ScenePass) that the device draws with a depth buffer. A render device (the SDL
// back end) plays it. It knows nothing of any device, so frames can be built and checked headless.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/DrawClip.h"
#include "engine/render/ScenePass.h"

namespace Engine {

// One corner of a triangle. Laid out like the back end's vertex so it can be handed over as is.
struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    Color32 color;
    float u = 0.0f;
    float v = 0.0f;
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
// A text of a scene pass also has its corners in the world, where the device draws it (depth
// tested); its screen corners are where that lands.
struct DrawText {
    std::string text;
    FontStyle font;
    Color32 color;
    Color32 outlineColor{0, 0, 0, 255};
    float corners[4][2] = {};
    bool inScene = false;
    float world[4][3] = {};
    float distance = 0.0f;   // of its anchor from the camera, to order it among blended meshes
};

class DrawList {
public:
    enum class Kind { Triangles, Text, Scene };

    struct Command {
        Kind kind = Kind::Triangles;
        std::uint32_t texture = 0;   // 0: untextured
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;          // indices are relative to firstVertex
        int indexCount = 0;
        int text = -1;               // index into Texts() for Kind::Text
        int scene = -1;              // index into Scenes() for Kind::Scene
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

    // Opens a scene pass (its mesh and text ranges are kept by the list); the meshes and texts
    // added next belong to it, until any 2D drawing is added.
    void BeginScene(const ScenePass& pass);
    bool InScene() const { return !m_Commands.empty() && m_Commands.back().kind == Kind::Scene; }
    // Vertices of a mesh shape shared by the meshes of this frame: the first vertex of the shape
    // stored under `key` (its count in `count`), or -1 when it is not stored yet.
    int FindGeometry(const void* key, int& count) const;
    int AddGeometry(const void* key, const SceneVertex* vertices, int count);
    // A mesh or a text of the open pass (ignored when no pass is open).
    void AddSceneMesh(const SceneMesh& mesh);
    void AddSceneText(DrawText text);

    const std::vector<Command>& Commands() const { return m_Commands; }
    const std::vector<DrawVertex>& Vertices() const { return m_Vertices; }
    const std::vector<int>& Indices() const { return m_Indices; }
    const std::vector<DrawText>& Texts() const { return m_Texts; }
    const std::vector<ScenePass>& Scenes() const { return m_Scenes; }
    const std::vector<SceneMesh>& SceneMeshes() const { return m_SceneMeshes; }
    const std::vector<SceneVertex>& SceneVertices() const { return m_SceneVertices; }
    // 2D triangles and the triangles of every scene mesh.
    int TriangleCount() const;

private:
    Command& TriangleCommand(std::uint32_t texture, const DrawClip& clip);

    Color32 m_Background{0, 0, 0, 255};
    std::vector<Command> m_Commands;
    std::vector<DrawVertex> m_Vertices;
    std::vector<int> m_Indices;
    std::vector<DrawText> m_Texts;
    std::vector<ScenePass> m_Scenes;
    std::vector<SceneMesh> m_SceneMeshes;
    std::vector<SceneVertex> m_SceneVertices;
    std::unordered_map<const void*, std::pair<int, int>> m_Geometry;   // key → first, count
};

}  // namespace Engine
