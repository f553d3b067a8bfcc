/*
 * Computes prices, tolls and payouts from the buy-in and a tile's price list. GetPrice for one
 * level is the base: it cuts to a whole amount, and the sums and toll factors work on that cut
 * value, so rounding happens in stages. SumOfLevels adds up what stands, to level 3 for a takeover
 * and to level 6 for a value or sale. The tile value and the toll branch off early for a resort
 * and ignore its building list; takeover and sale have no such branch.
 */
#include "rules/Utility.h"

#include "rules/BuildingRules.h"

#include <algorithm>
#include <cstddef>

namespace Velmor::Common {

namespace {

constexpr float kThousandth = 0.001f;
constexpr float kHundredth = 0.01f;
constexpr float kBuildingA = 0.6f;
constexpr float kBuildingB = 0.8f;
constexpr float kLandmark = 1.2f;

// The formulas read an entry of 1 or more as standing.
bool Has(Utility::Buildings buildings, std::int32_t level) noexcept {
    return BuildingRules::Stands(buildings, level, BuildingRules::Reading::AtLeastOne);
}

bool IsResort(const Data::Tile& tile) noexcept {
    return tile.eTileType == TileType::TileType_VacationSpot;
}

// level price × factor, the product in single precision
float Scaled(std::int64_t buyIn, const Data::Tile& tile, std::int32_t level, float factor) {
    return static_cast<float>(Utility::GetPrice(buyIn, tile, level)) * factor;
}

std::int64_t ResortValue(std::int64_t buyIn, const Data::Tile& tile) {
    return static_cast<std::int64_t>(static_cast<double>(Scaled(buyIn, tile, 0, kLandmark)));
}

// Adds the already truncated level prices in double precision. Gaps are allowed: a level that does
// not stand is skipped, and one that stands without a price adds 0.
double SumOfLevels(std::int64_t buyIn, const Data::Tile& tile, Utility::Buildings buildings,
                   std::int32_t lastLevel) {
    double sum = 0.0;
    for (std::int32_t level = 0; level <= lastLevel; ++level)
        if (Has(buildings, level))
            sum += static_cast<double>(Utility::GetPrice(buyIn, tile, level));
    return sum;
}

}  // namespace

std::int64_t Utility::GetPrice(std::int64_t buyIn, const Data::Tile& tile, std::int32_t level) {
    if (level < 0 || static_cast<std::size_t>(level) >= tile.PriceList.size())
        return 0;
    const std::int64_t product = buyIn * static_cast<std::int64_t>(tile.PriceList[static_cast<std::size_t>(level)]);
    // The conversion keeps 24 significant bits, so a large product is rounded before scaling and
    // the result can differ from an integer division by 1000.
    const float scaled = static_cast<float>(product) * kThousandth;
    return static_cast<std::int64_t>(scaled);
}

std::int64_t Utility::GetPrice(std::int64_t buyIn, const Data::Tile& tile, Buildings buildings) {
    if (IsResort(tile))
        return ResortValue(buyIn, tile);
    return static_cast<std::int64_t>(SumOfLevels(buyIn, tile, buildings, 6));
}

std::int64_t Utility::GetTollPrice(std::int64_t buyIn, const Data::Tile& tile, Buildings buildings) {
    if (IsResort(tile))
        return ResortValue(buyIn, tile);
    // Each standing level adds its own share: levels 0 and 3 in full, 1 and 2 reduced, landmarks
    // raised.
    double total = 0.0;
    if (Has(buildings, 0))
        total += static_cast<double>(GetPrice(buyIn, tile, 0));
    if (Has(buildings, 1))
        total += static_cast<double>(Scaled(buyIn, tile, 1, kBuildingA));
    if (Has(buildings, 2))
        total += static_cast<double>(Scaled(buyIn, tile, 2, kBuildingB));
    if (Has(buildings, 3))
        total += static_cast<double>(GetPrice(buyIn, tile, 3));
    if (Has(buildings, 4))
        total += static_cast<double>(Scaled(buyIn, tile, 4, kLandmark));
    // From here the order matters, because each step multiplies the whole running total. With
    // levels 0, 5 and 6 standing at a price of 100 each, level 5 gives (100 + 120) × 2 = 440 and
    // level 6 then gives (440 + 360) × 3 = 2400.
    if (Has(buildings, 5))
        total = (total + static_cast<double>(Scaled(buyIn, tile, 5, kLandmark))) * 2.0;
    if (Has(buildings, 6))
        total = (total + static_cast<double>(Scaled(buyIn, tile, 6, kLandmark) * 3.0f)) * 3.0;
    return static_cast<std::int64_t>(total);
}

std::int64_t Utility::GetTakeOverPrice(std::int64_t buyIn, const Data::Tile& tile, Buildings buildings) {
    // The half is cut off: a sum of 333 gives 499.
    return static_cast<std::int64_t>(SumOfLevels(buyIn, tile, buildings, 3) * 1.5);
}

std::int64_t Utility::GetSalePrice(std::int64_t buyIn, const Data::Tile& tile, Buildings buildings) {
    return static_cast<std::int64_t>(SumOfLevels(buyIn, tile, buildings, 6) * 0.5);
}

std::int64_t Utility::GetSalary(std::int64_t buyIn) {
    return static_cast<std::int64_t>(static_cast<float>(buyIn) * kHundredth);
}

// Tied to the salary, so changing that formula changes this cost too.
std::int64_t Utility::GetJailEscapeCost(std::int64_t buyIn) {
    return GetSalary(buyIn);
}

std::int64_t Utility::GetBankruptUserProfit(std::int64_t buyIn, eBankruptReason reason) {
    // A buy-in of 1000000 pays 500000 for LACK_OF_MARBLE and 100000 for any other reason.
    const double factor = reason == eBankruptReason::LACK_OF_MARBLE ? 0.5 : 0.1;
    return static_cast<std::int64_t>(static_cast<double>(buyIn) * factor);
}

std::vector<std::pair<std::string, std::int64_t>> Utility::SortDictionaryByValue(
    const std::map<std::string, std::int64_t>& values, bool ascending) {
    std::vector<std::pair<std::string, std::int64_t>> sorted(values.begin(), values.end());
    // The map hands over its entries in key order and the sort is stable, so equal values stay in
    // key order in both directions. The comparisons must remain strict, as the sort requires.
    std::stable_sort(sorted.begin(), sorted.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.second < b.second : a.second > b.second;
    });
    return sorted;
}

}  // namespace Velmor::Common
