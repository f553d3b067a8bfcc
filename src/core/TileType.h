/*
 * Numbers the sixteen tile kinds 0 to 15 without gaps and passes their names to VELMOR_ENUM_NAMES.
 */
#pragma once
// Kind of a board tile.
#include "core/EnumName.h"

namespace Velmor {

// The underlying type is fixed, so a cast from any 32-bit integer is legal, even 16 or -1, which
// match no enumerator.
enum class TileType : std::int32_t {
    TileType_None = 0,
    TileType_Start = 1,
    TileType_Land = 2,
    TileType_VacationSpot = 3,
    TileType_CruiseTravel = 4,
    TileType_Jail = 5,
    TileType_FinancialAid = 6,
    TileType_FortuneCard = 7,
    TileType_LawSuit = 8,
    TileType_Tax = 9,
    TileType_Event = 10,
    TileType_GoToStart = 11,
    TileType_ForcedExchange = 12,
    TileType_ForcedSale = 13,
    TileType_Olympics = 14,
    TileType_EarthQuake = 15,
};
// This list is separate from the enum, so a new kind has to be entered in both.
VELMOR_ENUM_NAMES(TileType,
    TileType_None, TileType_Start, TileType_Land, TileType_VacationSpot, TileType_CruiseTravel,
    TileType_Jail, TileType_FinancialAid, TileType_FortuneCard, TileType_LawSuit, TileType_Tax,
    TileType_Event, TileType_GoToStart, TileType_ForcedExchange, TileType_ForcedSale,
    TileType_Olympics, TileType_EarthQuake)

}  // namespace Velmor
