#pragma once
// The settings panel ("Panel_Options"): sound and push-notice options as pairs of grouped
// toggles ("Contents/Sound/1" on, "Contents/Sound/2" off; the same under "Contents/Noti"), saved
// at every change, and the privacy-policy link. Turning sound off mutes at once.
#include <memory>

#include "ui/screens/social/SettingUI.h"

namespace Engine {
class UIToggle;
}

namespace Velmor {

class Panel_SettingUI : public SettingUI {
public:
    void Init(std::shared_ptr<UIData> data) override;
    void BTN_Exit() override;

    Engine::UIToggle* soundOn = nullptr;
    Engine::UIToggle* soundOff = nullptr;
    Engine::UIToggle* notiOn = nullptr;
    Engine::UIToggle* notiOff = nullptr;

private:
    // Shows a saved flag on a toggle pair and stores toggle 1's changes through `store`.
    void BindPair(const char* group, bool value, Engine::UIToggle*& on, Engine::UIToggle*& off, void (*store)(bool));
};

}  // namespace Velmor
