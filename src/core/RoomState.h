#pragma once
// State of a room in the lobby's list.
#include "core/EnumName.h"

namespace Velmor {

enum class RoomState : std::int32_t {
    READY = 0,
    PLAYING = 1,
    END = 2,
};
VELMOR_ENUM_NAMES(RoomState, READY, PLAYING, END)

}  // namespace Velmor
