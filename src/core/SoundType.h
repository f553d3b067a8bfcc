#pragma once
// How a sound plays: once or looping.
#include "core/EnumName.h"

namespace Velmor {

enum class SoundType : std::int32_t {
    ONE = 0,
    LOOP = 1,
};
VELMOR_ENUM_NAMES(SoundType, ONE, LOOP)

}  // namespace Velmor
