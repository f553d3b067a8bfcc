/*
 * Keeps the account as unparsed JSON text; a missing `user` gives an empty string.
 */
#include "net/records/Login.h"

#include "protocol/LobbyEvents.h"

namespace Velmor {

Login::Login(boost::json::value packet) : GameEvent(std::move(packet)) {
    _UserData = Protocol::Read<Protocol::AccountAnswer>(_packet).user.value_or("");
}

}  // namespace Velmor
