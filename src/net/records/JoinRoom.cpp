/*
 * Fills the room's fields and then the player list from the answer, without checking the result
 * first.
 */
#include "net/records/JoinRoom.h"

#include "protocol/LobbyEvents.h"

namespace Velmor {

JoinRoom::JoinRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("JoinRoom Parsing Error : ", [&] {
        auto answer = Protocol::Read<Protocol::JoinRoomAnswer>(_packet);
        // A missing room becomes a default RoomInfo, so the failure comes only at the strict
        // buy-in, after three fields are set.
        Protocol::RoomInfo room = std::move(answer.roominfo).value_or(Protocol::RoomInfo{});
        RoomID = room.id;
        Map = room.map.value_or("");
        OwnerID = room.owner;
        BuyIn = room.buyin.StrictLong("buyin");
        Maximum = room.maximum.Int();
        Current = room.current;
        if (Current <= 0) return;
        _hudDatas = PlayerData::ReadList(std::move(room.players));
    });
}

}  // namespace Velmor
