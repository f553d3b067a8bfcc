#pragma once
// Seat colour; seats 0 to 3 are Pink, Blue, Green, Yellow.
#include "core/EnumName.h"

namespace Velmor {

enum class PlayerColor : std::int32_t {
    Pink = 0,
    Blue = 1,
    Green = 2,
    Yellow = 3,
    Team_Pink = 4,
    Team_Blue = 5,
    Gray = 6,
};
VELMOR_ENUM_NAMES(PlayerColor, Pink, Blue, Green, Yellow, Team_Pink, Team_Blue, Gray)

}  // namespace Velmor
