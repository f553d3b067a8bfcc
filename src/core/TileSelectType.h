#pragma once
// What a touch on a tile means at the moment.
#include "core/EnumName.h"

namespace Velmor {

enum class TileSelectType : std::int32_t {
    TileSelect_None = 0,
    TileSelect_TileInfo = 1,
    TileSelect_CruiseTravel = 2,
    TileSelect_Olympic = 3,
    TileSelect_Auction = 4,
};
VELMOR_ENUM_NAMES(TileSelectType,
    TileSelect_None, TileSelect_TileInfo, TileSelect_CruiseTravel, TileSelect_Olympic,
    TileSelect_Auction)

}  // namespace Velmor
