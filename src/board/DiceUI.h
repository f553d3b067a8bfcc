#pragma once
// The hold-and-release roll button with its swinging power gauge. Pressing starts the gauge;
// releasing sends the ordering or the turn roll request (by the game phase) and hides the button.
// A release without a press on the shown button sends nothing: the HUD closes the button when the
// server's own roll arrives, and a press held across that must not roll out of turn.
// The gauge is for show: its value goes nowhere.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class UIEventTrigger;
class UIProgressBar;
}  // namespace Engine

namespace Velmor {

class DiceUI : public Engine::Component {
public:
    static constexpr const char* GAUGE_PATH = "RollFrame";
    static constexpr const char* BUTTON_PATH = "RollFrame/btnback/Btn_roll";

    void OnPress();
    void OnRelease();

    Engine::UIProgressBar* progress() const { return m_Progress.Get(); }
    bool bClick = false;
    float f_speed = 0.05f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine ProgressMove();

    Engine::Ref<Engine::UIProgressBar> m_Progress;
    Engine::Ref<Engine::UIEventTrigger> evTrigger;
};

}  // namespace Velmor
