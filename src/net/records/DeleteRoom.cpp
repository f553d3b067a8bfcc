/*
 * Reads the removed room's identifier from a successful message only; after a failed result
 * RoomId() stays empty.
 */
#include "net/records/DeleteRoom.h"

#include "protocol/LobbyEvents.h"

namespace Velmor {

DeleteRoom::DeleteRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    if (!IsSuccess()) return;
    ReadMembers("DeleteRoom Parsing Error : ", [&] { mRoomId = Protocol::Read<Protocol::DeleteRoomEvent>(_packet).id; });
}

}  // namespace Velmor
