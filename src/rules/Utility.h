#pragma once
// The game's money formulas. Every amount derives from the room's buy-in and a tile's price
// list; the client shows these numbers before a decision and the server charges them, so each
// rounding step (single or double precision, truncation towards zero) is part of the result.
//
// A building list is indexed by BuildingLevel; an entry of 1 or more means that level stands
// (BuildingRules::Reading::AtLeastOne).
#include "core/eBankruptReason.h"
#include "rules/Tile.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Velmor::Common {

class Utility {
public:
    Utility() = delete;

    using Buildings = std::span<const std::int32_t>;

    // Price of one building level: buy-in × entry (64-bit), to single precision, × 0.001.
    // A level the price list does not have costs 0.
    static std::int64_t GetPrice(std::int64_t buyIn, const Data::Tile& tile, std::int32_t level);
    // Value of everything standing on the tile (a resort: its land price × 1.2).
    static std::int64_t GetPrice(std::int64_t buyIn, const Data::Tile& tile, Buildings buildings);
    static std::int64_t GetTollPrice(std::int64_t buyIn, const Data::Tile& tile, Buildings buildings);
    // Land and buildings × 1.5; landmarks are not counted.
    static std::int64_t GetTakeOverPrice(std::int64_t buyIn, const Data::Tile& tile, Buildings buildings);
    // Everything standing × 0.5.
    static std::int64_t GetSalePrice(std::int64_t buyIn, const Data::Tile& tile, Buildings buildings);
    static std::int64_t GetSalary(std::int64_t buyIn);
    static std::int64_t GetJailEscapeCost(std::int64_t buyIn);
    static std::int64_t GetBankruptUserProfit(std::int64_t buyIn, eBankruptReason reason);

    // The entries in value order (ascending or descending); equal values in no fixed order.
    static std::vector<std::pair<std::string, std::int64_t>> SortDictionaryByValue(
        const std::map<std::string, std::int64_t>& values, bool ascending);
};

}  // namespace Velmor::Common
