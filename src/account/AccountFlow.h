#pragma once
// The server-event handlers that decide the top-level screen outside a game: the greeting opens
// the sign-in button, a login answer fills the account and opens the main menu and top bar, an
// unknown account opens the nickname dialog, a sign-up logs in, the lobby opens and closes, an
// account update refreshes the menus, and an error opens the error popup. They work the panel
// manager, so they live as long as it does: registered after the panel manager's Init, with its
// liveness, and skipped once it is gone.
#include "core/ListenerBus.h"
#include "core/Singleton.h"

namespace Velmor {

class Connected;
class Login;
class LoginBlocked;
class SignUp;
class EnterLobby;
class LeaveLobby;
class UpdateAccountInfo;
class Error;

class AccountFlow : public Singleton<AccountFlow> {
public:
    // Registers the handlers on the server-event bus (once: a second call adds nothing; nothing
    // without a panel manager).
    void Init();

    void ConnectedEventFunc(const Connected& e);
    void LoginEventFunc(const Login& e);
    void LoginBlockedEventFunc(const LoginBlocked& e);
    void SignUp(const Velmor::SignUp& e);
    void EnterLobbyFunc(const EnterLobby& e);
    void LeaveLobbyFunc(const LeaveLobby& e);
    void UpdateAccountInfoFunc(const UpdateAccountInfo& e);
    void ErrorFunc(const Error& e);

private:
    friend class Singleton<AccountFlow>;
    AccountFlow() = default;

    // Unregistered when this goes (a world reset).
    Subscriptions m_Subscriptions;
};

}  // namespace Velmor
