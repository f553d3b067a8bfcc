/*
 * Turns a sprite name into textured quads. Fill looks the name up in the sheets, converts the
 * sprite's texel rectangle to texture coordinates, and then draws one quad, a cut-down quad for a
 * fill, or nine quads for a bordered sliced sprite. Without a sprite or texture it falls back to a
 * plain coloured quad. Rectangles have y up while texture v grows downwards, so v0 belongs to the
 * top edge throughout.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "engine/resource/JsonFields.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UISpriteAtlas.h"

namespace Engine {

namespace {

// A texture span [a, b] of a sprite whose texels run over [lo, hi], kept at least one texel wide:
// renderers draw a quad whose span rounds to no texel as a plain, untextured (white) quad. A
// thinner span (a nearly empty fill, the middle of borders that leave no centre) becomes one
// texel across the texel boundary nearest its middle, inside the sprite.
void KeepOneTexel(float& a, float& b, float lo, float hi, float texel) {
    // With a texel of 0.01 and a sprite over 0.20 to 0.40, the span 0.200 to 0.204 has its middle
    // at 0.202. That rounds to 0.20, is clamped to 0.21, and gives 0.205 to 0.215.
    if (b - a >= texel) return;
    float middle = (a + b) * 0.5f;
    // A sprite under two texels wide skips this step, because the clamp's lower limit would exceed
    // its upper one.
    if (hi - lo >= 2.0f * texel) middle = std::clamp(std::round(middle / texel) * texel, lo + texel, hi - texel);
    a = middle - texel * 0.5f;
    b = middle + texel * 0.5f;
}

}  // namespace

bool UISprite::HasSprite() const {
    // True only says that the name was found; Fill also needs the sheet's texture before it draws
    // the picture.
    return !m_SpriteName.empty() && UISpriteAtlas::FindSprite(m_Atlas, m_SpriteName, nullptr) != nullptr;
}

// The finite check comes first because std::clamp would let NaN through. Infinity also becomes 0,
// while 1.5 becomes 1.
void UISprite::SetFillAmount(float amount) { m_FillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

Vector2 UISprite::NaturalSize() const {
    if (const auto* s = UISpriteAtlas::FindSprite(m_Atlas, m_SpriteName, nullptr))
        return {static_cast<float>(s->width), static_cast<float>(s->height)};
    return UIWidget::NaturalSize();
}

void UISprite::Fill(UIDrawContext& context, float alpha) const {
    Color tint = color();
    // The alpha passed in replaces the colour's own alpha and is not multiplied with it.
    tint.a = alpha;
    UIRect rect = localRect();
    UISpriteAtlas* owner = nullptr;
    const UISpriteAtlas::SpriteData* s =
        m_SpriteName.empty() ? nullptr : UISpriteAtlas::FindSprite(m_Atlas, m_SpriteName, &owner);
    const TextureInfo texture = owner != nullptr ? owner->Texture() : TextureInfo{};
    // Later lines dereference owner unchecked. They rely on this test, where a null owner has
    // produced an empty texture.
    if (s == nullptr || !texture) {
        // A fill still shows its share without art: 200 wide at 0.25 draws 50.
        if (m_Type == UISpriteType::Filled) {
            if (m_FillDirection == UIFillDirection::Horizontal) rect.right = rect.left + rect.Width() * m_FillAmount;
            else rect.top = rect.bottom + rect.Height() * m_FillAmount;
        }
        context.AddQuad(rect, tint);
        return;
    }
    const float tw = static_cast<float>(owner->textureWidth());
    const float th = static_cast<float>(owner->textureHeight());
    // A sprite at x 64, 32 wide, in a sheet 256 wide gets u from 0.25 to 0.375.
    float u0 = static_cast<float>(s->x) / tw;
    float v0 = static_cast<float>(s->y) / th;
    float u1 = static_cast<float>(s->x + s->width) / tw;
    float v1 = static_cast<float>(s->y + s->height) / th;

    if (m_Type == UISpriteType::Filled) {
        if (m_FillDirection == UIFillDirection::Horizontal) {
            // The rectangle and the texture span are cut by the same share, so the picture is
            // revealed and not squeezed.
            rect.right = rect.left + rect.Width() * m_FillAmount;
            // The sprite's true right edge must be saved before u1 is overwritten, as it is the
            // limit for widening a thin span.
            const float end = u1;
            u1 = u0 + (u1 - u0) * m_FillAmount;
            KeepOneTexel(u0, u1, u0, end, 1.0f / tw);
        } else {
            rect.top = rect.bottom + rect.Height() * m_FillAmount;
            const float start = v0;
            // The fill grows from the bottom, so v1 stays and v0 moves towards it: 0 to 0.4 at
            // 0.25 becomes 0.3 to 0.4.
            v0 = v1 - (v1 - v0) * m_FillAmount;
            KeepOneTexel(v0, v1, start, v1, 1.0f / th);
        }
        context.AddQuad(rect, tint, texture.id, u0, v0, u1, v1);
        return;
    }
    if (m_Type != UISpriteType::Sliced || !s->HasBorder()) {
        context.AddQuad(rect, tint, texture.id, u0, v0, u1, v1);
        return;
    }
    // Nine slices; borders shrink together when the rectangle is smaller than they are.
    float bl = static_cast<float>(s->borderLeft);
    float br = static_cast<float>(s->borderRight);
    float bb = static_cast<float>(s->borderBottom);
    float bt = static_cast<float>(s->borderTop);
    // Borders of 20 and 20 in a width of 30 scale by 0.75 to 15 each, leaving no centre. Each axis
    // scales on its own, and the sum check prevents a division by zero.
    const float sx = bl + br > rect.Width() && bl + br > 0.0f ? rect.Width() / (bl + br) : 1.0f;
    const float sy = bb + bt > rect.Height() && bb + bt > 0.0f ? rect.Height() / (bb + bt) : 1.0f;
    const float xs[4] = {rect.left, rect.left + bl * sx, rect.right - br * sx, rect.right};
    const float ys[4] = {rect.top, rect.top - bt * sy, rect.bottom + bb * sy, rect.bottom};
    // These cuts use the unscaled borders, so shrunken corners show their whole border art at a
    // smaller size.
    const float us[4] = {u0, u0 + static_cast<float>(s->borderLeft) / tw, u1 - static_cast<float>(s->borderRight) / tw, u1};
    const float vs[4] = {v0, v0 + static_cast<float>(s->borderTop) / th, v1 - static_cast<float>(s->borderBottom) / th, v1};
    // The texture span of a cell; borders that leave no centre stretch the texel at the seam.
    auto span = [](const float* t, int i, float texel, float& a, float& b) {
        a = t[i];
        b = t[i + 1];
        // Only the middle cell is widened. An outer span is empty only when its border is zero,
        // and then its cell has no area either.
        if (i == 1) KeepOneTexel(a, b, t[0], t[3], texel);
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // ys runs from top to bottom, so the cell's lower edge is ys[row + 1].
            const UIRect cell{xs[col], ys[row + 1], xs[col + 1], ys[row]};
            float cu0, cu1, cv0, cv1;
            span(us, col, 1.0f / tw, cu0, cu1);
            span(vs, row, 1.0f / th, cv0, cv1);
            context.AddQuad(cell, tint, texture.id, cu0, cv0, cu1, cv1);
        }
    }
}

void UISprite::Read(const boost::json::object& in) {
    UIWidget::Read(in);
    m_Atlas = JsonFields::GetString(in, "atlas", m_Atlas);
    m_SpriteName = JsonFields::GetString(in, "spriteName", m_SpriteName);
    // Type and direction return to Simple and Horizontal when absent, whereas atlas, name and
    // amount keep their current values.
    const std::string type = JsonFields::GetString(in, "spriteType", "Simple");
    m_Type = type == "Sliced" ? UISpriteType::Sliced : type == "Filled" ? UISpriteType::Filled : UISpriteType::Simple;
    // Goes through the setter so that loaded values are limited to 0 to 1 too.
    SetFillAmount(JsonFields::GetFloat(in, "fillAmount", m_FillAmount));
    m_FillDirection = JsonFields::GetString(in, "fillDirection", "Horizontal") == "Vertical" ? UIFillDirection::Vertical
                                                                                            : UIFillDirection::Horizontal;
}

void UISprite::Write(boost::json::object& out) const {
    UIWidget::Write(out);
    out["atlas"] = m_Atlas;
    out["spriteName"] = m_SpriteName;
    out["spriteType"] = m_Type == UISpriteType::Sliced ? "Sliced" : m_Type == UISpriteType::Filled ? "Filled" : "Simple";
    out["fillAmount"] = m_FillAmount;
    out["fillDirection"] = m_FillDirection == UIFillDirection::Vertical ? "Vertical" : "Horizontal";
}

}  // namespace Engine
