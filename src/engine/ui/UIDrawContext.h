#pragma once
// What a widget draws with: the UI camera's view, the frame's draw list, the clip of the scroll
// views around it and the screen pixels per virtual pixel. Widgets describe quads and text lines
// in their own local space; the context maps them to the screen (rotation and scale included).
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Affine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

class UIDrawContext {
public:
    UIDrawContext(const Camera::View& view, DrawList& out, float pixelScale)
        : m_View(view), m_Out(out), m_PixelScale(pixelScale) {}

    // Sets the widget being drawn (its placement) and its clip.
    void Begin(const UIWidget& widget, const DrawClip& clip);
    const DrawClip& clip() const { return m_Clip; }
    float pixelScale() const { return m_PixelScale; }
    DrawList& out() { return m_Out; }

    // A local point of the current widget on the screen.
    Vector2 ToScreen(float x, float y) const;
    // A textured (or, with texture 0, filled) quad over a local rectangle.
    void AddQuad(const UIRect& rect, Color color, std::uint32_t texture = 0, float u0 = 0.0f, float v0 = 0.0f,
                 float u1 = 1.0f, float v1 = 1.0f);
    // One line of text whose box (its measured width × line height) starts at a local top-left point.
    // `fontSize` is in virtual pixels; the text is rendered at the size it takes on the screen.
    void AddTextLine(const std::string& text, float left, float top, float width, float lineHeight, int fontSize,
                     bool bold, Color color, int outline, Color outlineColor);

    static Color32 ToColor32(Color c) { return Color32::FromFloats(c.r, c.g, c.b, c.a); }

private:
    const Camera::View& m_View;
    DrawList& m_Out;
    float m_PixelScale;
    Affine m_World;
    DrawClip m_Clip;
};

}  // namespace Engine
