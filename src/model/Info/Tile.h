#pragma once
// Tile information sent in a `TileInfo` action: monopoly mark and toll multiplier of one tile.
// Members are read by the names of the fields.
#include <boost/json/value.hpp>

#include <string>

#include "protocol/ActionPayloads.h"

namespace Velmor::Info {

struct Tile {
    bool IsMonopoly = false;
    float ratio = 1.0f;
    std::string landID;  // tile identifier

    // Reads one entry of the action's "info" array; missing members keep their defaults.
    static Tile Read(const boost::json::value& entry);
    // The entry as the payload's struct has read it; no ratio is 1.
    static Tile From(Protocol::TileInfoEntry&& entry);
};

}  // namespace Velmor::Info
