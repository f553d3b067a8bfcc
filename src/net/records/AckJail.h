#pragma once
// The outcome of the island escape the player chose ("ack_jail"); only the part that belongs to
// the chosen solution is read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CardCode.h"
#include "core/JailSolution.h"
#include "net/GameEvent.h"

namespace Velmor {

class AckJail final : public GameEvent {
public:
    explicit AckJail(boost::json::value packet);

    const std::string& Owner() const noexcept { return _owner; }
    JailSolution Type() const noexcept { return _type; }
    // DICE: the two dice; -1 and -1 unless the array has exactly two entries.
    const std::array<std::int32_t, 2>& Dice() const noexcept { return _dice; }
    // USING_MARBLE: the price paid and the player's marble afterwards.
    std::int64_t Marble() const noexcept { return _marble; }
    std::int64_t UserMarble() const noexcept { return _usermarble; }
    // USING_ITEM: the card codes.
    const std::vector<CardCode>& Card() const noexcept { return _card; }

private:
    std::string _owner;
    JailSolution _type = JailSolution::EMPTY;
    std::array<std::int32_t, 2> _dice{-1, -1};
    std::int64_t _marble = 0;
    std::int64_t _usermarble = 0;
    std::vector<CardCode> _card;
};

}  // namespace Velmor
