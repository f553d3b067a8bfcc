/*
 * Connects the sign-in buttons to AuthManager. The social button starts a login whose result comes
 * back as a FacebookLogin event, while the guest button opens a code box whose text is checked
 * before it is used as the guest identifier.
 */
#include "ui/screens/lobby/LoginBTN.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "account/AuthManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "net/EventManager.h"
#include "net/Server.h"
#include "net/records/FacebookLogin.h"
#include "ui/UIData.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void LoginBTN::Awake() {
    UIBase::Awake();
    try {
        InputCodeObj = ScreenUtil::FindObject(this, "Input_Code");
        Code = ScreenUtil::Find<Engine::UIInput>(this, "Input_Code/Contents/InputLabel");
        CodeOKButton = ScreenUtil::Bind(this, "Input_Code/Contents/Btn_OK", [this] { OnClickInputCodeOK(); });
        CodeCancelButton = ScreenUtil::Bind(this, "Input_Code/Contents/Btn_Cancel", [this] { OnClickInputCodeCancel(); });
        StartButton = ScreenUtil::Bind(this, "Btn_Start", [this] { OnClickFacebook(); });
        GuestButton = ScreenUtil::Bind(this, "Btn_Guest", [this] { OnClickGuest(); });
        m_Subscriptions += EventManager::Instance().Subscribe(this, &LoginBTN::FacebookLoginFunc);
        if (InputCodeObj != nullptr) InputCodeObj->SetActive(false);
        if (GuestButton != nullptr) GuestButton->gameObject()->SetActive(true);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("LoginBTN: ") + e.what());
    }
}

void LoginBTN::OnClickFacebook() {
    Engine::Log::Info("Start BTN Click");
    AuthManager::Instance().Login(AuthType::Facebook, "");
}

void LoginBTN::OnClickGuest() {
    if (InputCodeObj != nullptr) InputCodeObj->SetActive(true);
}

void LoginBTN::OnClickInputCodeCancel() {
    if (InputCodeObj != nullptr) InputCodeObj->SetActive(false);
}

void LoginBTN::OnClickInputCodeOK() {
    const std::string text = Code != nullptr ? Code->value() : std::string();
    // Length is counted in characters, not bytes, so eleven accented letters pass here and get the
    // digits message below. This test must come first: all_of is true for an empty string, which
    // would otherwise go through as a code.
    if (ScreenUtil::CodePoints(text) != CODE_LENGTH) {
        ShowLoginError(ERROR_LENGTH);
        return;
    }
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        AuthManager::Instance().Login(AuthType::Guest, text);
        return;
    }
    ShowLoginError(ERROR_DIGITS);
}

// A failed sign-in leaves the panel open for another try. The user ID comes from AuthManager, not
// from the event, so it must be set there before the event is sent. Hiding comes last because it
// destroys this panel, and no member may be used after it.
void LoginBTN::FacebookLoginFunc(const FacebookLogin& login) {
    if (!login.IsSuccess()) return;
    if (Server* server = Server::Instance()) server->SendLogin(AuthManager::Instance().UserID());
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_FBLoginBtn(true);
}

// Needs no panel state, hence static; without a UIManager the error is dropped silently.
void LoginBTN::ShowLoginError(const std::string& text) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUI_CommonPopup(std::make_shared<UICommonPopupData>(false, ERROR_TITLE, text), UILocation::Center);
}

}  // namespace Velmor
