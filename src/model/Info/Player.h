#pragma once
// Player information sent in a `PlayerInfo` action: cash, total assets and the tiles owned.
// Members are read by the names of the fields.
#include <boost/json/value.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/ActionPayloads.h"

namespace Velmor::Info {

struct Player {
    std::string id;                     // user identifier
    std::int64_t marble = 0;            // cash
    std::vector<std::string> LandList;  // tiles owned
    std::int64_t Total = 0;             // total assets

    // Reads one entry of the action's "info" array; missing members keep their defaults.
    static Player Read(const boost::json::value& entry);
    // The entry as the payload's struct has read it; an unusable amount is 0.
    static Player From(Protocol::PlayerInfoEntry&& entry);
};

}  // namespace Velmor::Info
