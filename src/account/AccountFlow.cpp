/*
 * Connects server events to the top-level screens. Init subscribes the handlers, and from then on
 * the event bus drives them. Handlers that receive data store it in UserManager or RoomManager
 * before opening a panel or raising a refresh, so the screens find the new values in place. The
 * sign-in path runs from the greeting to the login answer, with a detour through the nickname
 * dialog and SignUp for an unknown account.
 */
#include "account/AccountFlow.h"

#include "account/AuthManager.h"
#include "account/RoomManager.h"
#include "account/UserManager.h"
#include "core/EnumName.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Loop.h"
#include "net/EventManager.h"
#include "net/Server.h"
#include "net/records/Connected.h"
#include "net/records/EnterLobby.h"
#include "net/records/Error.h"
#include "net/records/LeaveLobby.h"
#include "net/records/Login.h"
#include "net/records/LoginBlocked.h"
#include "net/records/SignUp.h"
#include "net/records/UpdateAccountInfo.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

namespace Velmor {

void AccountFlow::Init() {
    UIManager* ui = UIManager::Instance();
    // Leaves m_Subscriptions untouched, so a later call can still register once a panel manager
    // exists.
    if (ui == nullptr) return;
    // The weak token does not keep the panel manager alive. The handlers use UIManager::Instance()
    // without a null test and rely on this token to be skipped after it is gone.
    const std::weak_ptr<const void> alive = ui->AliveToken();
    EventManager& bus = EventManager::Instance();
    m_Subscriptions += bus.Subscribe(this, &AccountFlow::ConnectedEventFunc, alive);
    m_Subscriptions += bus.Subscribe(this, &AccountFlow::LoginEventFunc, alive);
    m_Subscriptions += bus.Subscribe(this, &AccountFlow::LoginBlockedEventFunc, alive);
    m_Subscriptions += bus.Subscribe(this, &AccountFlow::SignUp, alive);
    m_Subscriptions += bus.Subscribe(this, &AccountFlow::EnterLobbyFunc, alive);
    m_Subscriptions += bus.Subscribe(this, &AccountFlow::LeaveLobbyFunc, alive);
    m_Subscriptions += bus.Subscribe(this, &AccountFlow::UpdateAccountInfoFunc, alive);
    m_Subscriptions += bus.Subscribe(this, &AccountFlow::ErrorFunc, alive);
}

// The greeting's content is unused; its arrival alone opens the button.
void AccountFlow::ConnectedEventFunc(const Connected& e) {
    (void)e;
    Engine::Log::Info("CONNECT");
    UIManager::Instance()->ShowUI_FBLoginBtn(nullptr, UILocation::Center);
}

void AccountFlow::LoginEventFunc(const Login& e) {
    // A failed login opens no panel and leaves the stored account as it was.
    if (!e.IsSuccess()) {
        Engine::Log::Info("LOGIN FAIL");
        return;
    }
    Engine::Log::Info("LOGIN SUCCESS");
    // Must come before the panels open, since they present this account.
    UserManager::Instance().UserParse(e.UserData());
    UIManager* ui = UIManager::Instance();
    ui->ShowUI_PanelMainUI(std::make_shared<UIMainUIData>(), UILocation::Center);
    ui->ShowUI_PanelTopBar(nullptr);
}

void AccountFlow::LoginBlockedEventFunc(const LoginBlocked& e) {
    // Other block reasons are ignored here; only a missing account leads to the nickname dialog.
    if (e.GetReason() != PacketReason::NOT_EXIST_ACCOUNT) return;
    UIManager::Instance()->ShowUI_Nickname(nullptr, UILocation::Center);
}

// The parameter type is qualified because inside the class the plain name SignUp means this
// method.
void AccountFlow::SignUp(const Velmor::SignUp& e) {
    if (!e.IsSuccess()) return;
    // Logs in under the identifier AuthManager reports, the guest code or the social user id. The
    // dialog closes even when there is no server object to send through.
    if (Server* server = Server::Instance()) server->SendLogin(AuthManager::Instance().UserID());
    UIManager::Instance()->HideUI_NickName(true);
}

void AccountFlow::EnterLobbyFunc(const EnterLobby& e) {
    if (!e.IsSuccess()) return;
    // The room list is stored first so that the lobby panel opens on the new rooms.
    RoomManager::Instance().Parse(e.GetRoomList());
    UIManager::Instance()->ShowUI_PanelLobby(nullptr, UILocation::Center);
}

void AccountFlow::LeaveLobbyFunc(const LeaveLobby& e) {
    (void)e;
    UIManager::Instance()->HideUI_PanelLobby(true);
}

void AccountFlow::UpdateAccountInfoFunc(const UpdateAccountInfo& e) {
    Engine::Log::Info("UpdateAccountInfo");
    UserManager::Instance().UserParse(e.UserData());
    // Raised after the parse, so listeners that read the account on this event get the updated
    // values. Unlike a login, an update opens no panels.
    UINotiManager::Instance()->Raise(UIEvent::AccountInfoRefresh());
}

void AccountFlow::ErrorFunc(const Error& e) {
    const std::string name = EnumName(e.GetReason());
    Engine::Log::Info("ErrorFunc: " + name);
    // The text key is built from the reason's name: LackOfGem looks up PacketReason_LackOfGem.
    const std::string text = TableManager::Instance().GetString("PacketReason_" + name);
    UIManager* ui = UIManager::Instance();
    // Every other reason just shows the popup and leaves the connection alone.
    if (e.GetReason() != PacketReason::DUPLICATE_LOGIN) {
        ui->PopupError(text);
        return;
    }
    // Signed in elsewhere: the connection ends now, the application when the player has read why
    // and pressed OK, as on a lost connection.
    if (Server* server = Server::Instance()) Engine::Destroy(server->gameObject());
    ui->PopupError(text, std::make_shared<UICommonPopupData>(false, "Error", text, nullptr, nullptr,
                                                         [] { Engine::Loop::Quit(); }));
}

}  // namespace Velmor
