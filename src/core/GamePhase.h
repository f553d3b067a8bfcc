#pragma once
// Phase of the running game.
#include "core/EnumName.h"

namespace Velmor {

enum class GamePhase : std::int32_t {
    None = -1,
    Ready = 0,
    Ordering = 1,
    Play = 2,
    Pause = 3,
    Result = 4,
};
VELMOR_ENUM_NAMES(GamePhase, None, Ready, Ordering, Play, Pause, Result)

}  // namespace Velmor
