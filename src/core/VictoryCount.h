#pragma once
// Number of monopolies of a kind that wins the game.
#include "core/EnumName.h"

namespace Velmor {

enum class VictoryCount : std::int32_t {
    Monopoly_Vacation = 1,
    Monopoly_Color = 3,
};
VELMOR_ENUM_NAMES(VictoryCount, Monopoly_Vacation, Monopoly_Color)

}  // namespace Velmor
