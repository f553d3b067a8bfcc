#pragma once
// One room of the lobby list, read from a room object.
#include <boost/json/value.hpp>

#include <cstdint>
#include <string>

#include "protocol/RoomObjects.h"

namespace Velmor {

class Room {
public:
    Room() = default;
    // Reads a room object (lenient: missing members read empty or 0).
    explicit Room(const boost::json::value& node);
    explicit Room(const Protocol::RoomInfo& info);

    std::string state;    // RoomState number as text; the lobby lists only "0"
    std::string id;
    std::string title;
    std::string owner;    // owner's user identifier
    std::string buyin;    // stake: text of a whole number of marble
    std::int32_t maximumUser = 0;
    std::int32_t currentUser = 0;
    std::int32_t level = 0;
    std::int32_t RoomNum = 0;  // 1-based place in the last whole list; 0 when added later
};

}  // namespace Velmor
