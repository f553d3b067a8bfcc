#pragma once
// One tile of a completed monopoly: the purchase broadcast lists them, the board marks each.
#include <boost/json/value.hpp>

#include <string>
#include <utility>

#include "protocol/GameEvents.h"

namespace Velmor {

struct MonopolySet {
    std::string landID;   // tile identifier
    float ratio = 0.0f;   // the tile's toll multiplier

    // Reads one entry by member name, in any letter case; missing members stay at their zero value.
    static MonopolySet Read(const boost::json::value& entry);
    // The entry as the purchase broadcast's struct has read it.
    static MonopolySet From(Protocol::MonopolyTile&& tile) noexcept { return MonopolySet{std::move(tile.landID), tile.ratio}; }
};

}  // namespace Velmor
