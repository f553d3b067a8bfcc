/*
 * Reads the leaver's userid and the room's owner inside ReadMembers, without first checking the
 * result code.
 */
#include "net/records/LeaveRoom.h"

#include "core/JsonRead.h"

namespace Velmor {

LeaveRoom::LeaveRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        _uid = JsonRead::ReadString(JsonRead::Find(Packet(), "userid"));
        _owner = JsonRead::ReadString(JsonRead::Find(Packet(), "owner"));
    });
}

}  // namespace Velmor
