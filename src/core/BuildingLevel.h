#pragma once
// Index into a tile's building list: the flag of bare land, buildings A to C, landmarks A to C.
#include "core/EnumName.h"

namespace Velmor {

enum class BuildingLevel : std::int32_t {
    EMPTY = -1,
    LAND = 0,
    BUILDING_A = 1,
    BUILDING_B = 2,
    BUILDING_C = 3,
    LANDMARK_A = 4,
    LANDMARK_B = 5,
    LANDMARK_C = 6,
    MAX = 7,
};
VELMOR_ENUM_NAMES(BuildingLevel,
    EMPTY, LAND, BUILDING_A, BUILDING_B, BUILDING_C, LANDMARK_A, LANDMARK_B, LANDMARK_C, MAX)

}  // namespace Velmor
