/*
 * Reads the roominfo fields and then the player list, in an order that decides what a stopped
 * parse leaves behind.
 */
#include "net/records/EnterRoom.h"

#include "core/JsonRead.h"

namespace Velmor {

EnterRoom::EnterRoom(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("EnterRoom Parsing Error : ", [&] {
        using R = JsonRead;
        const auto [stage, id, maximum, current, owner, buyin, level, title, players] =
            R::FindAll<9>(R::Find(Packet(), "roominfo"),
                          {"stage", "id", "maximum", "current", "owner", "buyin", "level", "title", "players"});
        STATE = R::ReadString(stage);
        RoomID = R::ReadString(id);
        // STATE and RoomID are already set if this strict read ends the parse, while the members
        // after it keep their defaults.
        Maximum = R::ReadStrictInt(maximum, "maximum");
        Current = R::ReadInt(current);
        OwnerID = R::ReadString(owner);
        Buyin = R::ReadLong(buyin);
        Level = R::ReadInt(level);
        Title = R::ReadString(title);
        // Set before the list is read, so the flag is already true if ReadList fails and HudDatas
        // stays empty.
        _resetsPlayerTable = true;
        _hudDatas = PlayerData::ReadList(players, true);
    });
}

}  // namespace Velmor
