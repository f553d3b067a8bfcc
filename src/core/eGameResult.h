#pragma once
// How a game was won.
#include "core/EnumName.h"

namespace Velmor {

enum class eGameResult : std::int32_t {
    None = -1,
    Bankrupt = 0,
    Monopoly_Vaction = 1,
    Monopoly_Color = 2,
    Max = 3,
};
VELMOR_ENUM_NAMES(eGameResult, None, Bankrupt, Monopoly_Vaction, Monopoly_Color, Max)

}  // namespace Velmor
