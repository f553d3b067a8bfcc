/*
 * Moves the leaving player's identifier and the room's owner out of the message, read once in the
 * constructor.
 */
#include "net/records/LeaveRoom.h"

#include "protocol/LobbyEvents.h"

namespace Velmor {

LeaveRoom::LeaveRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        auto notice = Protocol::Read<Protocol::LeaveRoomEvent>(_packet);
        _uid = std::move(notice.userid);
        _owner = std::move(notice.owner);
    });
}

}  // namespace Velmor
