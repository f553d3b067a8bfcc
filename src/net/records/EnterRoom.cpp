#include "net/records/EnterRoom.h"

#include "core/JsonRead.h"

namespace Velmor {

EnterRoom::EnterRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("EnterRoom Parsing Error : ", [&] {
        using R = JsonRead;
        const boost::json::value* room = R::Find(Packet(), "roominfo");
        STATE = R::ReadString(R::Find(room, "stage"));
        RoomID = R::ReadString(R::Find(room, "id"));
        Maximum = R::ReadStrictInt(R::Find(room, "maximum"), "maximum");
        Current = R::ReadInt(R::Find(room, "current"));
        OwnerID = R::ReadString(R::Find(room, "owner"));
        Buyin = R::ReadLong(R::Find(room, "buyin"));
        Level = R::ReadInt(R::Find(room, "level"));
        Title = R::ReadString(R::Find(room, "title"));
        _resetsPlayerTable = true;
        _hudDatas = PlayerData::ReadList(R::Find(room, "players"), true);
    });
}

}  // namespace Velmor
