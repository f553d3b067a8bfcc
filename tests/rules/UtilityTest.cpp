/*
 * Checks the marble amounts that Utility derives from a buy-in, a tile's price list and a list of
 * built levels, plus the salary, jail cost, bankruptcy payout and a sort helper. The level price
 * comes first: buy-in times list entry times 0.001, cut to a whole number. Toll, value, takeover
 * and sale then combine those level prices, so a change in that first rounding moves their
 * expectations too. The tests share the constant tile kLand and build other tiles with MakeTile.
 */
#include "rules/Utility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Velmor::eBankruptReason;
using Velmor::TileType;
using Velmor::Common::Utility;
using Velmor::Data::Tile;

Tile MakeTile(std::vector<std::int32_t> prices, TileType type = TileType::TileType_Land) {
    Tile tile;
    tile.ObjectID = "Tile02";
    tile.PriceList = std::move(prices);
    tile.eTileType = type;
    return tile;
}

// With a buy-in of 100 these entries give level prices small enough to add by hand: 100 × 150 /
// 1000 = 15.
const Tile kLand = MakeTile({50, 50, 150, 150, 250, 250, 250});

struct LevelCase {
    std::int64_t buyIn;
    std::int32_t entry;
    std::int64_t expected;
};

// The 19000000 case shows where the float rounding happens: 19e9 becomes the float 19000000512,
// times 0.001f is about 19000001.4, and floats above 2^24 step by 2, so the result is 19000002. A
// product kept in double would miss that number.
TEST(UtilityTest, LevelPriceGoesThroughSinglePrecision) {
    const std::vector<LevelCase> cases = {
        {1000000, 50, 50000},
        {100, 50, 5},
        {100, 0, 0},
        {100, -50, -5},                 // sign-extended entry
        {11000000, 1000, 11000001},     // 11e9 is not a float: one marble more
        {19000000, 1000, 19000002},     // 19e9: two more
        {1000000, 1000, 1000000},
        {123456789, 7, 864197},         // 864197523 as a float, × 0.001, truncated
        {3, 333, 0},                    // 0.999 truncates towards zero
    };
    for (const auto& c : cases) {
        const Tile tile = MakeTile({c.entry});
        EXPECT_EQ(Utility::GetPrice(c.buyIn, tile, 0), c.expected) << c.buyIn << " × " << c.entry;
    }
}

// Valid levels run from 0 to the list size minus one. With two entries level 1 still has a price,
// while 2 and -1 give 0.
TEST(UtilityTest, LevelOutsideThePriceListCostsNothing) {
    const Tile shortList = MakeTile({50, 50});
    EXPECT_EQ(Utility::GetPrice(100, shortList, 1), 5);
    EXPECT_EQ(Utility::GetPrice(100, shortList, 2), 0);
    EXPECT_EQ(Utility::GetPrice(100, shortList, -1), 0);
}

TEST(UtilityTest, LevelPricesOfTheReferenceList) {
    const std::vector<std::int64_t> expected = {5, 5, 15, 15, 25, 25, 25};
    for (std::int32_t level = 0; level < 7; ++level)
        EXPECT_EQ(Utility::GetPrice(100, kLand, level), expected[static_cast<std::size_t>(level)]) << level;
}

// One table row: entry i of buildings says whether level i of the price list is built, and the
// four amounts are what that same list yields under each rule.
struct BuildingCase {
    const char* name;
    std::vector<std::int32_t> buildings;
    std::int64_t toll;
    std::int64_t value;
    std::int64_t takeover;
    std::int64_t sale;
};

// The toll weights levels 0 to 3 by 1, 0.6, 0.8 and 1, and landmarks by 1.2. Level 5 then doubles
// the running sum, and level 6 adds its weighted price times 3 before tripling it. The full set
// runs 5 + 3 + 12 + 15 + 30 = 65, (65 + 30) × 2 = 190, (190 + 90) × 3 = 840.
TEST(UtilityTest, TollValueTakeoverAndSaleOfEachBuildingSet) {
    // buy-in 100; level prices 5, 5, 15, 15, 25, 25, 25
    const std::vector<BuildingCase> cases = {
        {"nothing", {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0},
        {"land", {1, 0, 0, 0, 0, 0, 0}, 5, 5, 7, 2},
        {"land+A", {1, 1, 0, 0, 0, 0, 0}, 8, 10, 15, 5},
        {"land+A+B", {1, 1, 1, 0, 0, 0, 0}, 20, 25, 37, 12},
        {"land+ABC", {1, 1, 1, 1, 0, 0, 0}, 35, 40, 60, 20},
        {"+landmark A", {1, 1, 1, 1, 1, 0, 0}, 65, 65, 60, 32},
        {"+landmark B", {1, 1, 1, 1, 1, 1, 0}, 190, 90, 60, 45},
        {"+landmark C", {1, 1, 1, 1, 1, 1, 1}, 840, 115, 60, 57},
        {"landmark C alone", {0, 0, 0, 0, 0, 0, 1}, 270, 25, 0, 12},
        {"landmark B alone", {0, 0, 0, 0, 0, 1, 0}, 60, 25, 0, 12},
        {"entries above 1 count", {2, 5, 0, 0, 0, 0, 0}, 8, 10, 15, 5},
        {"negative entries do not", {-1, 1, 0, 0, 0, 0, 0}, 3, 5, 7, 2},
    };
    // Value adds the built level prices, takeover is 1.5 times levels 0 to 3, and sale is half the
    // value, with fractions dropped. For land+A+B that is 25, 37.5 cut to 37, and 12.5 cut to 12.
    // Landmarks leave the takeover at 60.
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::GetTollPrice(100, kLand, c.buildings), c.toll) << c.name;
        EXPECT_EQ(Utility::GetPrice(100, kLand, c.buildings), c.value) << c.name;
        EXPECT_EQ(Utility::GetTakeOverPrice(100, kLand, c.buildings), c.takeover) << c.name;
        EXPECT_EQ(Utility::GetSalePrice(100, kLand, c.buildings), c.sale) << c.name;
    }
}

TEST(UtilityTest, ShortBuildingListsReadOnlyWhatTheyHave) {
    // A four-entry list tolls levels 0 to 3 only.
    EXPECT_EQ(Utility::GetTollPrice(100, kLand, std::vector<std::int32_t>{1, 1, 1, 1}), 35);
    EXPECT_EQ(Utility::GetTollPrice(100, kLand, std::vector<std::int32_t>{1, 1, 1, 1, 1}), 65);
    EXPECT_EQ(Utility::GetTollPrice(100, kLand, std::vector<std::int32_t>{1, 1, 1, 1, 1, 1}), 190);
    // Shorter than four: the missing levels are absent rather than read past the end.
    EXPECT_EQ(Utility::GetTollPrice(100, kLand, std::vector<std::int32_t>{1, 1}), 8);
    EXPECT_EQ(Utility::GetTollPrice(100, kLand, std::vector<std::int32_t>{}), 0);
    EXPECT_EQ(Utility::GetPrice(100, kLand, std::vector<std::int32_t>{1, 1, 1}), 25);
    EXPECT_EQ(Utility::GetSalePrice(100, kLand, std::vector<std::int32_t>{1}), 2);
}

TEST(UtilityTest, TollFactorsAreSinglePrecisionProducts) {
    // 1e6 × 777 / 1000 = 777000 per level. 777000 × 0.6f = 466200.0 (exact in float? 466199.97);
    // the sum is taken in double and truncated, so the float rounding shows in the result.
    const Tile tile = MakeTile({777, 777, 777, 777, 777, 777, 777});
    const std::int64_t level = Utility::GetPrice(1000000, tile, 0);
    // Fatal on purpose: the sum below writes 777000.0 out by hand, so it means nothing if the
    // level price differs.
    ASSERT_EQ(level, 777000);
    // The product is rounded to float first and widened afterwards. Multiplying in double would
    // give a slightly different term.
    const double a = static_cast<double>(static_cast<float>(level) * 0.6f);
    const double b = static_cast<double>(static_cast<float>(level) * 0.8f);
    const double lm = static_cast<double>(static_cast<float>(level) * 1.2f);
    const double lmc = static_cast<double>(static_cast<float>(level) * 1.2f * 3.0f);
    // The order matters: the doubling covers the terms up to the second landmark, and the third
    // landmark's term joins before the tripling.
    const double full = ((777000.0 + a + b + 777000.0 + lm + lm) * 2.0 + lmc) * 3.0;
    EXPECT_EQ(Utility::GetTollPrice(1000000, tile, std::vector<std::int32_t>{1, 1, 1, 1, 1, 1, 1}),
              static_cast<std::int64_t>(full));
    EXPECT_EQ(Utility::GetTollPrice(1000000, tile, std::vector<std::int32_t>{0, 1, 0, 0, 0, 0, 0}),
              static_cast<std::int64_t>(a));
    // The float product is below the decimal one here: 0.6f is slightly above 0.6, 0.8f above 0.8.
    EXPECT_EQ(static_cast<std::int64_t>(a), 466200);
    EXPECT_EQ(static_cast<std::int64_t>(b), 621600);
}

TEST(UtilityTest, ResortsUseTheLandPriceTimesOnePointTwo) {
    const Tile resort = MakeTile({150, 0, 0, 0, 0, 0, 0}, TileType::TileType_VacationSpot);
    // The toll is asked with nothing built and the value with all seven levels built. Both give
    // 180000, so neither result comes from the building list.
    const std::vector<std::int32_t> none(7, 0);
    const std::vector<std::int32_t> all(7, 1);
    // 150000 × 1.2f = 180000.0078 → 180000
    EXPECT_EQ(Utility::GetTollPrice(1000000, resort, none), 180000);
    EXPECT_EQ(Utility::GetPrice(1000000, resort, all), 180000);
    // buy-in 100: 15 × 1.2f = 18.0000007 → 18
    EXPECT_EQ(Utility::GetTollPrice(100, resort, none), 18);
    // Takeover and sale have no resort case: they read the list.
    EXPECT_EQ(Utility::GetTakeOverPrice(100, resort, std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0}), 22);
    // Half of the plain land price 15, cut to 7; the takeover above is 15 × 1.5 = 22.5, cut to 22.
    EXPECT_EQ(Utility::GetSalePrice(100, resort, std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0}), 7);
}

// Salary and jail cost are both one hundredth of the buy-in, rounded down, so 99 gives 0.
TEST(UtilityTest, SalaryEscapeAndBankruptcy) {
    struct Case {
        std::int64_t buyIn;
        std::int64_t salary;
    };
    for (const Case& c : std::vector<Case>{{1000000, 10000}, {123456789, 1234567}, {99, 0}, {0, 0},
                                           {1000000000, 10000000}}) {
        EXPECT_EQ(Utility::GetSalary(c.buyIn), c.salary) << c.buyIn;
        EXPECT_EQ(Utility::GetJailEscapeCost(c.buyIn), c.salary) << c.buyIn;
    }
    // Lack of marbles pays half the buy-in; the other two reasons pay a tenth. A buy-in of 15
    // gives 7 and 1.
    EXPECT_EQ(Utility::GetBankruptUserProfit(1000000, eBankruptReason::LACK_OF_MARBLE), 500000);
    EXPECT_EQ(Utility::GetBankruptUserProfit(1000000, eBankruptReason::EXIT_ROOM), 100000);
    EXPECT_EQ(Utility::GetBankruptUserProfit(1000000, eBankruptReason::NONE), 100000);
    EXPECT_EQ(Utility::GetBankruptUserProfit(15, eBankruptReason::LACK_OF_MARBLE), 7);
    EXPECT_EQ(Utility::GetBankruptUserProfit(15, eBankruptReason::EXIT_ROOM), 1);
}

// The map iterates by key, so the result must be an indexable sequence of pairs ordered by value;
// true means ascending.
TEST(UtilityTest, SortDictionaryByValueOrdersBothWays) {
    const std::map<std::string, std::int64_t> totals = {{"a", 30}, {"b", 10}, {"c", 20}, {"d", -5}};
    const auto up = Utility::SortDictionaryByValue(totals, true);
    const auto down = Utility::SortDictionaryByValue(totals, false);
    ASSERT_EQ(up.size(), 4u);
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(up[0].first, "d");
    EXPECT_EQ(up[1].first, "b");
    EXPECT_EQ(up[2].first, "c");
    EXPECT_EQ(up[3].first, "a");
    EXPECT_EQ(down[0].first, "a");
    EXPECT_EQ(down[3].first, "d");
    EXPECT_EQ(down[3].second, -5);
    EXPECT_TRUE(Utility::SortDictionaryByValue({}, true).empty());
}

}  // namespace
