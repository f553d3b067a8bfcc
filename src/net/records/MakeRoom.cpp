/*
 * On success only, copies the seat, the room's fields and then its players out of the answer.
 */
#include "net/records/MakeRoom.h"

#include "protocol/LobbyEvents.h"

namespace Velmor {

MakeRoom::MakeRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    if (!IsSuccess()) return;
    ReadMembers("MakeRoom Parsing Error : ", [&] {
        auto answer = Protocol::Read<Protocol::MakeRoomAnswer>(_packet);
        Protocol::RoomInfo room = std::move(answer.roominfo).value_or(Protocol::RoomInfo{});
        Position = answer.postion.value_or(0);
        Owner = room.owner;
        EnterID = room.enterid.value_or("");
        CurrentUser = room.currentuser.value_or(0);
        Maximum = room.maximum.Int();
        Map = room.map.value_or("");
        RoomID = room.id;
        BuyIn = room.buyin.StrictLong("buyin");
        // Raised just before ReadList: a buy-in that fails above leaves it false, while a failure
        // inside the list leaves it true with no players.
        _resetsPlayerTable = true;
        _hudDatas = PlayerData::ReadList(std::move(room.players));
    });
}

}  // namespace Velmor
