/*
 * Copies the room's fields from roominfo and adds the player list only when the room reports a
 * positive player count.
 */
#include "net/records/JoinRoom.h"

#include "core/JsonRead.h"

namespace Velmor {

JoinRoom::JoinRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("JoinRoom Parsing Error : ", [&] {
        using R = JsonRead;
        const boost::json::value* room = R::Find(Packet(), "roominfo");
        RoomID = R::ReadString(R::Find(room, "id"));
        Map = R::ReadString(R::Find(room, "map"));
        OwnerID = R::ReadString(R::Find(room, "owner"));
        // If this strict read ends the parse, Maximum, Current and the players are not read.
        BuyIn = R::ReadStrictLong(R::Find(room, "buyin"), "buyin");
        Maximum = R::ReadInt(R::Find(room, "maximum"));
        Current = R::ReadInt(R::Find(room, "current"));
        // A count of 0 or less ends the callback here, so players is not read even when the packet
        // carries it.
        if (Current <= 0) return;
        _hudDatas = PlayerData::ReadList(R::Find(room, "players"), true);
    });
}

}  // namespace Velmor
