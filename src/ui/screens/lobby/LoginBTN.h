#pragma once
// The login panel ("LoginBTN"): the social sign-in button and the guest sign-in with an
// eleven-digit code typed into a code box. A successful local social sign-in sends "login" and
// destroys the panel.
#include <string>

#include "core/ListenerBus.h"
#include "ui/UIBase.h"

namespace Engine {
class GameObject;
class UIButton;
class UIInput;
}  // namespace Engine

namespace Velmor {

class FacebookLogin;

class LoginBTN : public UIBase {
public:
    static constexpr std::size_t CODE_LENGTH = 11;
    static constexpr const char* ERROR_TITLE = "Login Error";
    static constexpr const char* ERROR_LENGTH = "The characters should be 11 digit numbers";
    static constexpr const char* ERROR_DIGITS = "Enter only 0~9 digit numbers";

    void OnClickFacebook();
    void OnClickGuest();
    void OnClickInputCodeOK();
    void OnClickInputCodeCancel();
    void FacebookLoginFunc(const FacebookLogin& login);

    Engine::GameObject* InputCodeObj = nullptr;
    Engine::UIInput* Code = nullptr;
    Engine::UIButton* CodeOKButton = nullptr;
    Engine::UIButton* CodeCancelButton = nullptr;
    Engine::UIButton* StartButton = nullptr;
    Engine::UIButton* GuestButton = nullptr;

protected:
    void Awake() override;

private:
    // Its listeners, unregistered when the panel goes.
    Subscriptions m_Subscriptions;
    static void ShowLoginError(const std::string& text);
};

}  // namespace Velmor
