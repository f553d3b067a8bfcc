/*
 * Reads the room's id only after IsSuccess passes; on any other result RoomId returns an empty
 * string.
 */
#include "net/records/DeleteRoom.h"

#include "core/JsonRead.h"

namespace Velmor {

DeleteRoom::DeleteRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    if (!IsSuccess()) return;
    ReadMembers("DeleteRoom Parsing Error : ", [&] { mRoomId = JsonRead::ReadString(JsonRead::Find(Packet(), "id")); });
}

}  // namespace Velmor
