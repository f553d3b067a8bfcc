#pragma once
// How a player leaves the desert island.
#include "core/EnumName.h"

namespace Velmor {

enum class JailSolution : std::int32_t {
    EMPTY = 0,
    DICE = 1,
    USING_MARBLE = 2,
    USING_ITEM = 3,
};
VELMOR_ENUM_NAMES(JailSolution, EMPTY, DICE, USING_MARBLE, USING_ITEM)

}  // namespace Velmor
