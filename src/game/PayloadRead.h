#pragma once
// Defensive reading of an in-game action's payload. The server's messages are read leniently
// (JsonRead); what the game manager writes into its mirror or shows as an amount must moreover be
// there and make sense: an amount is a whole number from 0 to the 64-bit limit, a card code one
// the vocabulary knows, a multiplier a finite number whose whole part fits an int.
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/CardCode.h"

namespace Velmor {

class PayloadRead final {
public:
    PayloadRead() = delete;

    // The member of the payload (nullptr when the payload is not an object or lacks it).
    static const boost::json::value* Member(const boost::json::value& data, std::string_view key) noexcept;
    // A whole, non-negative amount that fits 64 bits; none when missing, malformed, negative or huge.
    static std::optional<std::int64_t> Amount(const boost::json::value* node);
    // A card code: EMPTY when missing or empty; none when it is not one of the vocabulary's codes.
    static std::optional<CardCode> Card(const boost::json::value* node);
    // A multiplier with its fraction dropped; none when not finite or out of the int range.
    static std::optional<std::int32_t> WholeMultiplier(float ratio) noexcept;
    // A number in its shortest form (2 gives "2", 1.5 gives "1.5").
    static std::string Shortest(float value);
};

}  // namespace Velmor
