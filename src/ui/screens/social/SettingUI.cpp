/*
 * Runs the simple settings panel and supplies the button wiring that its derived panel reuses.
 * Read and Write carry the policy address to and from the layout, and BTN_PrivacyPolicy opens
 * whatever address is held when it is pressed. Closing hides the panel and clears the manager's
 * pointer to it.
 */
#include "ui/screens/social/SettingUI.h"

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/net/WebBrowser.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void SettingUI::Read(const boost::json::object& in) {
    UIBase::Read(in);
    // The current address is the fallback, so a layout without this key keeps the default.
    m_PrivacyPolicyUrl = Engine::JsonFields::GetString(in, "privacyPolicyUrl", m_PrivacyPolicyUrl);
}

void SettingUI::Write(boost::json::object& out) const {
    UIBase::Write(out);
    out["privacyPolicyUrl"] = m_PrivacyPolicyUrl;
}

void SettingUI::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(std::move(data));
    BindButtons();
}

void SettingUI::BindButtons() {
    // BTN_Exit is virtual, so this button reaches a derived panel's own exit.
    ScreenUtil::Bind(this, "Contents/Btn_exit", [this] { BTN_Exit(); });
    ScreenUtil::Bind(this, "Contents/Btn_PrivacyPolicy", [this] { BTN_PrivacyPolicy(); });
}

void SettingUI::BTN_Exit() {
    // The simple panel empties the slot itself.
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideUI(this, true);
        ui->mSetting = nullptr;
    }
    ScreenUtil::ClickSound();
}

void SettingUI::BTN_PrivacyPolicy() { Engine::WebBrowser::Open(m_PrivacyPolicyUrl); }

void SettingUI::BTN_Sound(bool status) {
    Engine::Log::Info(std::string("Sound On ") + (status ? "True" : "False"));
    Engine::AudioListener::SetVolume(status ? 1.0f : 0.0f);
}

}  // namespace Velmor
