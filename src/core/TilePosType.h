#pragma once
// Which side of the board a tile is on.
#include "core/EnumName.h"

namespace Velmor {

enum class TilePosType : std::int32_t {
    TilePosType_None = 0,
    TilePosType_LeftBottom = 1,
    TilePosType_LeftTop = 2,
    TilePosType_RightTop = 3,
    TilePosType_RightBottom = 4,
};
VELMOR_ENUM_NAMES(TilePosType,
    TilePosType_None, TilePosType_LeftBottom, TilePosType_LeftTop, TilePosType_RightTop,
    TilePosType_RightBottom)

}  // namespace Velmor
