/*
 * Connects the sound and push-notice toggles to the saved game configuration. Init binds the
 * inherited buttons, then BindPair shows each stored flag and starts listening. From then on a
 * change of the first toggle runs StoreSound or StorePushNoti, which updates the shared
 * configuration and saves it at once.
 */
#include "ui/screens/social/Panel_SettingUI.h"

#include <exception>
#include <string>

#include "account/AuthManager.h"
#include "engine/log/Log.h"
#include "engine/ui/UIToggle.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {
namespace {

void StoreSound(bool on) {
    AuthManager* auth = &AuthManager::Instance();
    auth->gameConfig.Sound(on);   // mutes or unmutes at once
    auth->SaveGameConfig();
}

void StorePushNoti(bool on) {
    AuthManager* auth = &AuthManager::Instance();
    auth->gameConfig.PushNoti(on);
    auth->SaveGameConfig();
}

}  // namespace

void Panel_SettingUI::Init(std::shared_ptr<UIData> data) {
    // Calls UIBase directly, not SettingUI::Init, which would bind the buttons a second time.
    UIBase::Init(std::move(data));
    try {
        BindButtons();
        const GameConfig& config = AuthManager::Instance().gameConfig;
        BindPair("Contents/Sound/", config.Sound(), soundOn, soundOff, &StoreSound);
        BindPair("Contents/Noti/", config.PushNoti(), notiOn, notiOff, &StorePushNoti);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

void Panel_SettingUI::BindPair(const char* group, bool value, Engine::UIToggle*& on, Engine::UIToggle*& off,
                               void (*store)(bool)) {
    on = ScreenUtil::Find<Engine::UIToggle>(this, std::string(group) + "1");
    off = ScreenUtil::Find<Engine::UIToggle>(this, std::string(group) + "2");
    // Both are set before listening, so showing the saved state saves nothing.
    if (on != nullptr) on->Set(value);
    if (off != nullptr) off->Set(!value);
    if (on == nullptr) return;
    Engine::UIToggle* toggle = on;
    // Only toggle 1 is listened to. The pair is grouped, so choosing toggle 2 switches toggle 1
    // off and stores false, and one choice is not saved twice.
    on->onChange.Add([toggle, store] { store(toggle->value()); });
}

void Panel_SettingUI::BTN_Exit() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelSetting(true);
    ScreenUtil::ClickSound();
}

}  // namespace Velmor
