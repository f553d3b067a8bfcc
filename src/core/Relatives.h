#pragma once
// Side of a widget relative to another.
#include "core/EnumName.h"

namespace Velmor {

enum class Relatives : std::int32_t {
    Center = 0,
    Right = 1,
    Left = 2,
    Top = 3,
    Bottom = 4,
};
VELMOR_ENUM_NAMES(Relatives, Center, Right, Left, Top, Bottom)

}  // namespace Velmor
