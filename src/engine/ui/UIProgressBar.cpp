/*
 * Keeps a share from 0 to 1 and applies it to the foreground widget, either as a fill amount or as
 * a width. The width way measures the full width and left edge at its first use and derives every
 * later size from them.
 */
#include "engine/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UISprite.h"

namespace Engine {

UIWidget* UIProgressBar::ForegroundWidget() const {
    GameObject* fg = m_Foreground.empty() ? gameObject() : gameObject()->Find(m_Foreground);
    return fg != nullptr ? fg->GetComponent<UIWidget>() : nullptr;
}

void UIProgressBar::SetForeground(std::string path) {
    m_Foreground = std::move(path);
    // Forgets the old widget's measurements, so Apply measures the new one.
    m_FullWidth = -1;
    Apply();
}

void UIProgressBar::SetValue(float value) {
    // NaN would pass through clamp unchanged, so non-finite input becomes 0 first.
    value = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
    if (value == m_Value) return;
    m_Value = value;
    Apply();
    onChange.Invoke();
}

void UIProgressBar::Apply() {
    UIWidget* fg = ForegroundWidget();
    if (fg == nullptr) return;
    if (auto* sprite = dynamic_cast<UISprite*>(fg); sprite != nullptr && sprite->type() == UISpriteType::Filled) {
        sprite->SetFillAmount(m_Value);
        return;
    }
    // Measured only once: after the first resize the widget's width is already a share, and
    // measuring again would shrink it further each time.
    if (m_FullWidth < 0) {
        m_FullWidth = fg->width();
        m_LeftEdge = fg->transform()->localPosition().x + fg->localRect().left;
    }
    fg->SetWidth(static_cast<int>(std::lround(static_cast<float>(m_FullWidth) * m_Value)));
    // Keep the left edge where it was.
    Vector3 p = fg->transform()->localPosition();
    // A centred widget 200 wide at x = 0 has its left edge at -100. At 0.25 it is 50 wide with a
    // local left of -25, so it moves to x = -75.
    p.x = m_LeftEdge - fg->localRect().left;
    fg->transform()->SetLocalPosition(p);
}

void UIProgressBar::Read(const boost::json::object& in) {
    const float value = JsonFields::GetFloat(in, "value", m_Value);
    m_Value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    m_Foreground = JsonFields::GetString(in, "foreground", m_Foreground);
}

void UIProgressBar::Write(boost::json::object& out) const {
    out["value"] = m_Value;
    out["foreground"] = m_Foreground;
}

}  // namespace Engine
