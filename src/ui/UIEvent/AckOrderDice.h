#pragma once
// The answer to an ordering roll: whose and the dice.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class AckOrderDice final : public UINotification {
public:
    AckOrderDice(std::string owner, std::vector<std::int32_t> dice) : Owner(std::move(owner)), Dice(std::move(dice)) {}

    std::string Owner;
    std::vector<std::int32_t> Dice;
};

}  // namespace Velmor::UIEvent
