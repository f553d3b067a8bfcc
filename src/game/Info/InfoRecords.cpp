// The two records of the in-game information actions, read by the names of their fields.
#include "game/Info/Player.h"
#include "game/Info/Tile.h"
#include "net/JsonRead.h"

namespace Velmor::Info {

Player Player::Read(const boost::json::value& entry) {
    using R = JsonRead;
    Player p;
    p.id = R::ReadString(R::Find(&entry, "id"));
    p.marble = R::ReadLong(R::Find(&entry, "marble"));
    p.LandList = R::ReadStringList(R::Find(&entry, "LandList"));
    p.Total = R::ReadLong(R::Find(&entry, "Total"));
    return p;
}

Tile Tile::Read(const boost::json::value& entry) {
    using R = JsonRead;
    Tile t;
    t.IsMonopoly = R::ReadBool(R::Find(&entry, "IsMonopoly"));
    if (const boost::json::value* ratio = R::Find(&entry, "ratio"); R::IsPresent(ratio)) t.ratio = R::ReadFloat(ratio);
    t.landID = R::ReadString(R::Find(&entry, "landID"));
    return t;
}

}  // namespace Velmor::Info
