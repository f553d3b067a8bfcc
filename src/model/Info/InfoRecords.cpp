// The two records of the in-game information actions, read through the payload entries (by the
// names of their fields in any letter case).
#include <utility>

#include "model/Info/Player.h"
#include "model/Info/Tile.h"

namespace Velmor::Info {

Player Player::Read(const boost::json::value& entry) { return From(Protocol::Read<Protocol::PlayerInfoEntry>(entry)); }

Player Player::From(Protocol::PlayerInfoEntry&& entry) {
    return Player{std::move(entry.id), entry.marble.value.value_or(0), std::move(entry.LandList), entry.Total.value.value_or(0)};
}

Tile Tile::Read(const boost::json::value& entry) { return From(Protocol::Read<Protocol::TileInfoEntry>(entry)); }

Tile Tile::From(Protocol::TileInfoEntry&& entry) { return Tile{entry.IsMonopoly, entry.ratio.value_or(1.0f), std::move(entry.landID)}; }

}  // namespace Velmor::Info
