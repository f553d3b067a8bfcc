#pragma once
// Why a player went bankrupt.
#include "core/EnumName.h"

namespace Velmor {

enum class eBankruptReason : std::int32_t {
    NONE = 0,
    LACK_OF_MARBLE = 1,
    EXIT_ROOM = 2,
};
VELMOR_ENUM_NAMES(eBankruptReason, NONE, LACK_OF_MARBLE, EXIT_ROOM)

}  // namespace Velmor
