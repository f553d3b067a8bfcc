#pragma once
// Tile information sent in a `TileInfo` action: monopoly mark and toll multiplier of one tile.
// Members are read by the names of the fields.
#include <boost/json/value.hpp>

#include <string>

namespace Velmor::Info {

struct Tile {
    bool IsMonopoly = false;
    float ratio = 1.0f;
    std::string landID;  // tile identifier

    // Reads one entry of the action's "info" array; missing members keep their defaults.
    static Tile Read(const boost::json::value& entry);
};

}  // namespace Velmor::Info
