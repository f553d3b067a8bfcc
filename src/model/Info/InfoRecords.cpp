// The two records of the in-game information actions, read by the names of their fields in any
// letter case (the server's payload is read by name).
#include "model/Info/Player.h"
#include "model/Info/Tile.h"
#include "core/JsonRead.h"

namespace Velmor::Info {

Player Player::Read(const boost::json::value& entry) {
    using R = JsonRead;
    Player p;
    p.id = R::ReadString(R::FindIgnoreCase(&entry, "id"));
    p.marble = R::ReadLong(R::FindIgnoreCase(&entry, "marble"));
    p.LandList = R::ReadStringList(R::FindIgnoreCase(&entry, "LandList"));
    p.Total = R::ReadLong(R::FindIgnoreCase(&entry, "Total"));
    return p;
}

Tile Tile::Read(const boost::json::value& entry) {
    using R = JsonRead;
    Tile t;
    t.IsMonopoly = R::ReadBool(R::FindIgnoreCase(&entry, "IsMonopoly"));
    if (const boost::json::value* ratio = R::FindIgnoreCase(&entry, "ratio"); R::IsPresent(ratio)) t.ratio = R::ReadFloat(ratio);
    t.landID = R::ReadString(R::FindIgnoreCase(&entry, "landID"));
    return t;
}

}  // namespace Velmor::Info
