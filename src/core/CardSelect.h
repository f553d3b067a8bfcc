#pragma once
// Choice made in the card popup.
#include "core/EnumName.h"

namespace Velmor {

enum class CardSelect : std::int32_t {
    Drop = 0,
    Keep = 1,
    OK = 2,
};
VELMOR_ENUM_NAMES(CardSelect, Drop, Keep, OK)

}  // namespace Velmor
