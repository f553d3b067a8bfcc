#pragma once
// One player's roll of the ordering dice ("ack_order_dice").
#include <array>
#include <cstdint>
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class AckOrderDice final : public GameEvent {
public:
    explicit AckOrderDice(boost::json::value packet);

    // The two dice; an entry missing from the array reads as 0.
    const std::array<std::int32_t, 2>& Dice() const noexcept { return _dice; }

    std::string Owner;   // the user who rolled

private:
    std::array<std::int32_t, 2> _dice{};
};

}  // namespace Velmor
