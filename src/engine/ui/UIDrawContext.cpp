/*
 * Maps a widget's local quads and text lines to the screen and appends them to the draw list with
 * the current clip. Begin must be called for each widget before its Add calls, since it sets the
 * placement and clip they use. Each corner is projected on its own, which carries rotation and
 * scale through.
 */
#include "engine/ui/UIDrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace Engine {

void UIDrawContext::Begin(const UIWidget& widget, const DrawClip& clip) {
    m_World = Affine::Of(*widget.transform());
    m_Clip = clip;
}

Vector2 UIDrawContext::ToScreen(float x, float y) const {
    const Vector3 s = m_View.Project(m_View.ToCamera(m_World.Point({x, y, 0.0f})));
    return {s.x, s.y};
}

void UIDrawContext::AddQuad(const UIRect& r, Color color, std::uint32_t texture, float u0, float v0, float u1,
                            float v1) {
    if (color.a <= 0.0f || r.Width() <= 0.0f || r.Height() <= 0.0f) return;
    const Color32 c = ToColor32(color);
    const Vector2 tl = ToScreen(r.left, r.top);
    const Vector2 tr = ToScreen(r.right, r.top);
    const Vector2 br = ToScreen(r.right, r.bottom);
    const Vector2 bl = ToScreen(r.left, r.bottom);
    // Clockwise from the top left, with v0 on the top edge; AddTextLine passes its corners in the
    // same order.
    const DrawVertex corners[4] = {
        {tl.x, tl.y, c, u0, v0},
        {tr.x, tr.y, c, u1, v0},
        {br.x, br.y, c, u1, v1},
        {bl.x, bl.y, c, u0, v1},
    };
    m_Out.AddQuad(corners, texture, m_Clip);
}

void UIDrawContext::AddTextLine(const std::string& text, float left, float top, float width, float lineHeight,
                                int fontSize, bool bold, Color color, int outline, Color outlineColor) {
    if (text.empty() || color.a <= 0.0f || lineHeight <= 0.0f) return;
    const Vector2 tl = ToScreen(left, top);
    const Vector2 tr = ToScreen(left + width, top);
    // Local y points up, so the bottom of the line is at top minus the line height.
    const Vector2 br = ToScreen(left + width, top - lineHeight);
    const Vector2 bl = ToScreen(left, top - lineHeight);
    // Measured along the left edge, so it is the line's height on the screen even when the text is
    // rotated. Lines under one unit high are dropped.
    const float screenLine = std::hypot(bl.x - tl.x, bl.y - tl.y);
    if (screenLine < 1.0f) return;
    DrawText line;
    line.text = text;
    // A font size of 20 in a line height of 24 that covers 48 on the screen is rendered at 40.
    const float size = static_cast<float>(fontSize) * screenLine / lineHeight;
    // The outline scales by the same ratio but stays at least 1 when one was asked for, so it does
    // not vanish on small text.
    line.font = FontStyle{std::clamp(static_cast<int>(std::lround(size)), 4, 256), bold,
                          outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * screenLine / lineHeight))) : 0};
    line.color = ToColor32(color);
    line.outlineColor = ToColor32(outlineColor);
    const Vector2 pts[4] = {tl, tr, br, bl};
    for (int i = 0; i < 4; ++i) {
        line.corners[i][0] = pts[i].x;
        line.corners[i][1] = pts[i].y;
    }
    m_Out.AddText(std::move(line), m_Clip);
}

}  // namespace Engine
