/*
 * Copies the room's fields and then its players out of the message in the constructor, without
 * checking the result first.
 */
#include "net/records/EnterRoom.h"

#include "protocol/LobbyEvents.h"

namespace Velmor {

EnterRoom::EnterRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("EnterRoom Parsing Error : ", [&] {
        Protocol::RoomInfo room = Protocol::Read<Protocol::EnterRoomEvent>(_packet).roominfo;
        STATE = room.stage.value_or("");
        RoomID = room.id;
        Maximum = room.maximum.StrictInt("maximum");
        Current = room.current;
        OwnerID = room.owner;
        Buyin = room.buyin.Long();
        Level = room.level;
        Title = room.title;
        // Set before ReadList, so the flag is already true if reading the list throws.
        _resetsPlayerTable = true;
        _hudDatas = PlayerData::ReadList(std::move(room.players));
    });
}

}  // namespace Velmor
