#include "ui/ServerLink.h"

#include "engine/log/Log.h"
#include "engine/time/Loop.h"

namespace Velmor {

// Until the connection object is part of the build there is no connection: requests are dropped.
void ServerLink::SendLogin(const std::string& id) {
    (void)id;
    Engine::Log::Warning("[ServerLink] no connection: login dropped");
}

void ServerLink::EnterLobby() { Engine::Log::Warning("[ServerLink] no connection: enterlobby dropped"); }

void ServerLink::CloseConnection() {}

void ServerLink::Quit() { Engine::Loop::Quit(0); }

}  // namespace Velmor
