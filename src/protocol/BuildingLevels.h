#pragma once
// The levels a purchase asks for ("buildinglevel" of "req_buy_land"): a list of whole numbers,
// or none, which the client sends as the JSON string "[]" (the two characters, not an empty
// array). Reading takes that string (or an empty one) as no list; a list with an entry that is
// no whole number, another text, any other kind or no member at all is not readable.
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/Wire.h"

namespace Velmor::Protocol {

struct BuildingLevels {
    std::optional<std::vector<std::int32_t>> levels;  // none: "[]"
    bool readable = false;  // set by a read: the member held "[]", "" or a list of whole numbers

    friend bool operator==(const BuildingLevels&, const BuildingLevels&) = default;
};

void ReadWire(const boost::json::value* node, BuildingLevels& out);
boost::json::value WriteWire(const BuildingLevels& list, Style style);

}  // namespace Velmor::Protocol
