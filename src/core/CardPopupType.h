#pragma once
// What the card popup asks: keep or drop a drawn card, use a held card, or show only.
#include "core/EnumName.h"

namespace Velmor {

enum class CardPopupType : std::int32_t {
    Collect = 0,
    Use = 1,
    None = 2,
};
VELMOR_ENUM_NAMES(CardPopupType, Collect, Use, None)

}  // namespace Velmor
