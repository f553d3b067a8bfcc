/*
 * Numbers the categories from 0 with None last, so a zeroed value reads as Character, not as None.
 */
#pragma once
// Category of an owned item.
#include "core/EnumName.h"

namespace Velmor {

enum class ItemCategory : std::int32_t {
    Character = 0,
    Dice = 1,
    Equipment_1 = 2,
    Equipment_2 = 3,
    Equipment_3 = 4,
    Equipment_4 = 5,
    None = 6,
};
VELMOR_ENUM_NAMES(ItemCategory,
    Character, Dice, Equipment_1, Equipment_2, Equipment_3, Equipment_4, None)

}  // namespace Velmor
