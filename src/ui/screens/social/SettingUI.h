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

protected:
    // Binds the exit and privacy buttons.
    void BindButtons();

private:
    std::string m_PrivacyPolicyUrl = DEFAULT_PRIVACY_POLICY_URL;
};

}  // namespace Velmor
