#include "net/records/BctNotiReady.h"

#include "protocol/LobbyEvents.h"

namespace Velmor {

BctNotiReady::BctNotiReady(boost::json::value packet) : GameEvent(std::move(packet)) {
    auto notice = Protocol::Read<Protocol::ReadyNotice>(_packet);
    _stateOnReady = notice.state == "set";
    _uid = std::move(notice.id);
}

}  // namespace Velmor
