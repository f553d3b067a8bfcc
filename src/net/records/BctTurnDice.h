#pragma once
// The dice of the turn ("bct_turn_dice"), thrown on every client.
#include <array>
#include <cstdint>

#include "net/GameEvent.h"

namespace Velmor {

class BctTurnDice final : public GameEvent {
public:
    explicit BctTurnDice(boost::json::value packet);

    // The two dice; an entry missing from the array reads as 0.
    const std::array<std::int32_t, 2>& Dice() const noexcept { return _dice; }

private:
    std::array<std::int32_t, 2> _dice{};
};

}  // namespace Velmor
