#pragma once
// Outcome of an answer, carried in its `result` member.
#include "core/EnumName.h"

namespace Velmor {

enum class PacketResult : std::int32_t {
    FAILED = -1,
    SUCCESS = 1,
};
VELMOR_ENUM_NAMES(PacketResult, FAILED, SUCCESS)

}  // namespace Velmor
