#pragma once
// A button: click callbacks (with or without one text argument), press and release events, a
// pressed and a disabled look (tint of its widget and, optionally, other sprite names) and a hook
// that plays the click sound. It needs a widget on its object for its rectangle; it turns that
// widget's collider on.
#include <functional>
#include <string>

#include <boost/json/object.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UICallbackList.h"
#include "engine/ui/UIEventReceiver.h"

namespace Engine {

class UIWidget;

class UIButton : public Component, public UIEventReceiver {
public:
    UICallbackList onClick;
    UICallbackList onPress;
    UICallbackList onRelease;

    // Disabled buttons show their disabled look and ignore touches.
    bool isEnabled() const { return m_IsEnabled; }
    void SetIsEnabled(bool enabled);
    bool isPressed() const { return m_Pressed; }

    Color pressedColor() const { return m_PressedColor; }
    void SetPressedColor(Color color) { m_PressedColor = color; }
    Color disabledColor() const { return m_DisabledColor; }
    void SetDisabledColor(Color color) { m_DisabledColor = color; }
    // The child whose widget shows the look ("" = this object's widget).
    const std::string& tweenTarget() const { return m_TweenTarget; }
    void SetTweenTarget(std::string path) { m_TweenTarget = std::move(path); }
    void SetSprites(std::string normal, std::string pressed, std::string disabled);
    // Whether a click plays the click sound through the hook.
    bool playClickSound() const { return m_PlayClickSound; }
    void SetPlayClickSound(bool play) { m_PlayClickSound = play; }

    // The program's click sound (the sound manager installs it).
    static void SetClickSoundHook(std::function<void()> hook);

    // What a touch does; public so automation can press a button directly.
    void OnUIPress(bool pressed) override;
    void OnUIClick() override;
    // A click as the user would make it (ignored while disabled or inactive).
    void Click();

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UIWidget* Target() const;
    void ApplyLook();

    bool m_IsEnabled = true;
    bool m_Pressed = false;
    bool m_HaveNormal = false;
    Color m_NormalColor = Color::white();
    Color m_PressedColor{0.75f, 0.75f, 0.75f, 1.0f};
    Color m_DisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::string m_TweenTarget;
    std::string m_NormalSprite;
    std::string m_PressedSprite;
    std::string m_DisabledSprite;
    bool m_PlayClickSound = false;
};

}  // namespace Engine
