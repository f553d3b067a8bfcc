#pragma once
// An amount of money the game shows or mirrors: a whole number from 0 to the 64-bit limit,
// written in full. None when the member is missing, null, empty, no whole number (a fraction,
// a flag, spaces), negative or too large, so that a handler can tell "0" from "unusable".
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>

#include "protocol/Wire.h"

namespace Velmor::Protocol {

struct Amount {
    std::optional<std::int64_t> value;

    friend bool operator==(const Amount&, const Amount&) = default;
};

void ReadWire(const boost::json::value* node, Amount& out);
boost::json::value WriteWire(const Amount& amount, Style style);

}  // namespace Velmor::Protocol
