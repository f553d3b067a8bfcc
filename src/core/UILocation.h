#pragma once
// Corner or centre a panel is anchored to.
#include "core/EnumName.h"

namespace Velmor {

enum class UILocation : std::int32_t {
    Center = 0,
    LeftTop = 1,
    LeftBottom = 2,
    RightTop = 3,
    RightBottom = 4,
};
VELMOR_ENUM_NAMES(UILocation, Center, LeftTop, LeftBottom, RightTop, RightBottom)

}  // namespace Velmor
