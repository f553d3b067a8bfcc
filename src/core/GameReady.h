#pragma once
// Ready flag a player sends in "ready_game" (written by its lower-case name).
#include "core/EnumName.h"

namespace Velmor {

enum class GameReady : std::int32_t {
    Init = 0,
    Set = 1,
};
VELMOR_ENUM_NAMES(GameReady, Init, Set)

}  // namespace Velmor
