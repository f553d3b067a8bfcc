/*
 * Copies the seat from the packet itself and the rest from its roominfo object, in order, so
 * fields read before a failure keep their values.
 */
#include "net/records/MakeRoom.h"

#include "core/JsonRead.h"

namespace Velmor {

MakeRoom::MakeRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    if (!IsSuccess()) return;
    ReadMembers("MakeRoom Parsing Error : ", [&] {
        using R = JsonRead;
        Position = R::ReadInt(R::Find(Packet(), "postion"));
        const boost::json::value* room = R::Find(Packet(), "roominfo");
        Owner = R::ReadString(R::Find(room, "owner"));
        EnterID = R::ReadString(R::Find(room, "enterid"));
        CurrentUser = R::ReadInt(R::Find(room, "currentuser"));
        Maximum = R::ReadInt(R::Find(room, "maximum"));
        Map = R::ReadString(R::Find(room, "map"));
        RoomID = R::ReadString(R::Find(room, "id"));
        BuyIn = R::ReadStrictLong(R::Find(room, "buyin"), "buyin");
        // Set after the strict buy-in and before the list, so a bad buy-in leaves the flag false.
        _resetsPlayerTable = true;
        _hudDatas = PlayerData::ReadList(R::Find(room, "players"), true);
    });
}

}  // namespace Velmor
