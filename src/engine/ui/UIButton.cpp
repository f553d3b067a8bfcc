/*
 * Turns the UI's touch events into callbacks and keeps the target widget's colour and sprite in
 * step with the button's state. That state is two flags, enabled and pressed; SetIsEnabled,
 * OnUIPress and OnDisable change them and then call ApplyLook, which works out the look afresh.
 * Touch clicks and clicks made by code both go through Click, so the same checks and sound apply
 * to them.
 */
#include "engine/ui/UIButton.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

namespace {
std::function<void()>& ClickSound() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void UIButton::SetClickSoundHook(std::function<void()> hook) { ClickSound() = std::move(hook); }

void UIButton::Awake() {
    UIWidget* own = GetComponent<UIWidget>();
    if (own == nullptr) own = gameObject()->AddComponent<UIWidget>();
    own->SetCollider(m_IsEnabled);
}

void UIButton::OnEnable() { ApplyLook(); }

// Drops the press, so a button switched off while held does not come back with its pressed look.
void UIButton::OnDisable() {
    m_Pressed = false;
    ApplyLook();
}

// Looked up at each call, so a replaced target is picked up. Null means the path or its widget was
// not found, and ApplyLook then does nothing.
UIWidget* UIButton::Target() const {
    if (m_TweenTarget.empty()) return GetComponent<UIWidget>();
    GameObject* target = gameObject()->Find(m_TweenTarget);
    return target != nullptr ? target->GetComponent<UIWidget>() : nullptr;
}

void UIButton::SetIsEnabled(bool enabled) {
    m_IsEnabled = enabled;
    // OnUIPress ignores the release of a disabled button, so the press has to be cleared here or
    // it would still show after enabling again.
    if (!enabled) m_Pressed = false;
    if (UIWidget* own = GetComponent<UIWidget>()) own->SetCollider(enabled);
    ApplyLook();
}

void UIButton::SetSprites(std::string normal, std::string pressed, std::string disabled) {
    m_NormalSprite = std::move(normal);
    m_PressedSprite = std::move(pressed);
    m_DisabledSprite = std::move(disabled);
    ApplyLook();
}

void UIButton::ApplyLook() {
    UIWidget* target = Target();
    if (target == nullptr) return;
    // The normal colour is taken from the target once, the first time a look is applied. A colour
    // set on the widget later is replaced at the next ApplyLook, except for its alpha.
    if (!m_HaveNormal) {
        m_NormalColor = target->color();
        m_HaveNormal = true;
    }
    Color look = m_NormalColor;
    std::string sprite = m_NormalSprite;
    // Disabled wins over pressed. A state without its own sprite uses the normal one, and if that
    // is empty too the sprite is left as it is.
    if (!m_IsEnabled) {
        look = m_DisabledColor;
        if (!m_DisabledSprite.empty()) sprite = m_DisabledSprite;
    } else if (m_Pressed) {
        look = m_PressedColor;
        if (!m_PressedSprite.empty()) sprite = m_PressedSprite;
    }
    look.a = target->color().a;   // alpha belongs to fades, not to the look
    target->SetColor(look);
    if (auto* s = dynamic_cast<UISprite*>(target); s != nullptr && !sprite.empty()) s->SetSpriteName(sprite);
}

void UIButton::OnUIPress(bool pressed) {
    if (!m_IsEnabled) return;
    m_Pressed = pressed;
    // The look is applied before the callbacks run, because one of them may destroy the button.
    ApplyLook();
    if (pressed) onPress.Invoke();
    else onRelease.Invoke();
}

void UIButton::OnUIClick() { Click(); }

void UIButton::Click() {
    if (!m_IsEnabled || !isActiveAndEnabled()) return;
    // The sound goes first for the same reason: no member is read once the callbacks have started.
    if (m_PlayClickSound && ClickSound()) ClickSound()();
    onClick.Invoke();
}

// Current values serve as defaults, so keys missing from the document leave their fields
// unchanged.
void UIButton::Read(const boost::json::object& in) {
    m_IsEnabled = JsonFields::GetBool(in, "isEnabled", m_IsEnabled);
    m_PressedColor = JsonFields::GetColor(in, "pressedColor", m_PressedColor);
    m_DisabledColor = JsonFields::GetColor(in, "disabledColor", m_DisabledColor);
    m_TweenTarget = JsonFields::GetString(in, "tweenTarget", m_TweenTarget);
    m_NormalSprite = JsonFields::GetString(in, "normalSprite", m_NormalSprite);
    m_PressedSprite = JsonFields::GetString(in, "pressedSprite", m_PressedSprite);
    m_DisabledSprite = JsonFields::GetString(in, "disabledSprite", m_DisabledSprite);
    m_PlayClickSound = JsonFields::GetBool(in, "playClickSound", m_PlayClickSound);
}

void UIButton::Write(boost::json::object& out) const {
    out["isEnabled"] = m_IsEnabled;
    out["pressedColor"] = JsonFields::FromColor(m_PressedColor);
    out["disabledColor"] = JsonFields::FromColor(m_DisabledColor);
    out["tweenTarget"] = m_TweenTarget;
    out["normalSprite"] = m_NormalSprite;
    out["pressedSprite"] = m_PressedSprite;
    out["disabledSprite"] = m_DisabledSprite;
    out["playClickSound"] = m_PlayClickSound;
}

}  // namespace Engine
