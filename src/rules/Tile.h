#pragma once
// The static description of one board tile, as authored with the board: its identifier, the next
// tile along the path, its colour group and its price list (thousandths of the buy-in per
// building level, LAND to LANDMARK_C).
#include "core/TilePosType.h"
#include "core/TileType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velmor::Data {

struct Tile {
    std::string Name;
    std::string ObjectID;
    std::string NextObjectID;
    std::string GroupID;
    std::vector<std::int32_t> PriceList;
    TileType eTileType = TileType::TileType_None;
    TilePosType ePosType = TilePosType::TilePosType_None;
};

}  // namespace Velmor::Data
