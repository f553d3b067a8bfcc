#pragma once
// The simple settings panel: an exit button and the privacy-policy link; BTN_Sound is available
// to a layout that wires it and sets the listener volume without saving.
#include <boost/json/object.hpp>

#include <memory>
#include <string>

#include "ui/UIBase.h"

namespace Velmor {

class SettingUI : public UIBase {
public:
    // The privacy policy's address when the layout names none ("privacyPolicyUrl").
    static constexpr const char* DEFAULT_PRIVACY_POLICY_URL = "https://velmor.example/privacy";

    void Init(std::shared_ptr<UIData> data) override;
    virtual void BTN_Exit();
    // Opens the privacy policy in the system browser (web addresses only).
    void BTN_PrivacyPolicy();
    void BTN_Sound(bool status);

    const std::string& privacyPolicyUrl() const { return m_PrivacyPolicyUrl; }
    void SetPrivacyPolicyUrl(std::string url) { m_PrivacyPolicyUrl = std::move(url); }

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

    // The z the panel moves to. Made without a record, it would sit at the main menu's z, behind
    // the store, character and friend panels (made with one, at z 0) whose top bar stays open to
    // touches; at their z its depths put it in front of them.
    static constexpr float PANEL_Z = 0.0f;

protected:
    void Start() override;
    // Binds the exit and privacy buttons.
    void BindButtons();

private:
    std::string m_PrivacyPolicyUrl = DEFAULT_PRIVACY_POLICY_URL;
};

}  // namespace Velmor
