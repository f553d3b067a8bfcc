/*
 * Checks the helpers that turn amounts into text, split amounts into units, pick tile and seat
 * colours and test ranges. The money tables concentrate on the points where the format changes: a
 * new digit group, the step from plain digits to a unit, and amounts that must be cut rather than
 * rounded. The colour and range tests pair accepted values with ones just outside.
 */
#include "rules/DEFINES.h"
#include "rules/Util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Velmor::PlayerColor;
using Velmor::Common::Color32;
using Velmor::Common::DEFINES;
using Velmor::Common::Util;

TEST(UtilTest, ConvertDollarGroupsDigits) {
    struct Case {
        std::int64_t amount;
        const char* text;
    };
    // The sign stays outside the grouping, so -5 gets no comma. The minimum has no positive
    // counterpart in 64 bits, so a formatter that simply negated the amount would overflow on the
    // last row.
    const std::vector<Case> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234567, "-1,234,567"},
        {-5, "-5"},
        {100000, "100,000"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::ConvertDollar(c.amount), c.text) << c.amount;
}

TEST(UtilTest, ConvertMoneyStringInKoreanUnits) {
    struct Case {
        float amount;
        const char* text;
    };
    // A unit whose part is zero is left out: 100005000 is 1억 5000 with no 만 between. Negative
    // amounts and fractions below one give "0".
    const std::vector<Case> cases = {
        {0.0f, "0"},
        {5000.0f, "5000"},
        {20000.0f, "2만"},
        {1.0e8f + 2345.0e4f, "1억 2345만"},
        {1.0e8f, "1억"},
        {1.0e8f + 5000.0f, "1억 5000"},
        {25000.0f, "2만 5000"},
        {3.0e4f + 7.0f, "3만 7"},
        {300010007.0f, "3억 1만 16"},  // the nearest float to 300010007 is 300010016
        {-20000.0f, "0"},
        {-5.0f, "0"},
        {0.5f, "0"},
    };
    for (const auto& c : cases) {
        // The starting text shows that the call writes its output even when the amount is zero or
        // negative.
        std::string text = "unchanged";
        EXPECT_TRUE(Util::ConvertMoneyString(c.amount, &text)) << c.amount;
        EXPECT_EQ(text, c.text) << c.amount;
    }
    EXPECT_FALSE(Util::ConvertMoneyString(20000.0f, nullptr));
}

TEST(UtilTest, ConvertMoneyShortInThousandsAndMillions) {
    struct Case {
        std::int64_t amount;
        const char* text;
    };
    // Units start at 10000, so 9999 is still written out. Digits past the kept decimals are cut,
    // not rounded: 999999 is 999.9K rather than 1,000K, and 1234567 is 1.23M. K keeps one decimal
    // and M two, with trailing zeros dropped.
    const std::vector<Case> cases = {
        {0, "0"},           {-5, "0"},          {950, "950"},         {9999, "9,999"},          {10000, "10K"},
        {12500, "12.5K"},   {120000, "120K"},   {120099, "120K"},     {999999, "999.9K"},       {1000000, "1M"},
        {1250000, "1.25M"}, {1234567, "1.23M"}, {1050000, "1.05M"},   {100000000, "100M"},      {2500000000, "2,500M"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::ConvertMoneyShort(c.amount), c.text) << c.amount;
}

TEST(UtilTest, ConvertMoneyShortKoreanInOneUnit) {
    struct Case {
        std::int64_t amount;
        const char* text;
    };
    // The same cutting applies here: 17999 stays 1.7만, and 99999999 stays 9,999.9만 instead of
    // moving up to the next unit. 만 keeps one decimal and 억 two.
    const std::vector<Case> cases = {
        {0, "0"},            {-5, "0"},             {950, "950"},           {9999, "9,999"},
        {10000, "1만"},      {17000, "1.7만"},      {17999, "1.7만"},       {120000, "12만"},
        {125000, "12.5만"},  {99999999, "9,999.9만"}, {100000000, "1억"},   {125000000, "1.25억"},
        {123456789, "1.23억"}, {250000000000, "2,500억"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::ConvertMoneyShortKorean(c.amount), c.text) << c.amount;
}

TEST(UtilTest, DevideMoneyKeepsTheRemainder) {
    float amount = 25000.0f;
    // The call returns the full quotient and leaves the remainder in its first argument: 25000
    // gives 2.5 and leaves 5000. An amount below the divisor is left as it was, and a negative one
    // leaves a negative remainder.
    EXPECT_FLOAT_EQ(Util::DevideMoney(amount, 10000.0f), 2.5f);
    EXPECT_FLOAT_EQ(amount, 5000.0f);
    float small = 300.0f;
    EXPECT_FLOAT_EQ(Util::DevideMoney(small, 10000.0f), 0.03f);
    EXPECT_FLOAT_EQ(small, 300.0f);
    float negative = -25000.0f;
    EXPECT_FLOAT_EQ(Util::DevideMoney(negative, 10000.0f), -2.5f);
    EXPECT_FLOAT_EQ(negative, -5000.0f);
}

TEST(UtilTest, GroupColoursAndWhiteOutside) {
    EXPECT_EQ(Util::GetTileGroupColor(1), (Color32{243, 207, 34, 255}));
    EXPECT_EQ(Util::GetTileGroupColor(4), (Color32{74, 202, 176, 255}));
    EXPECT_EQ(Util::GetTileGroupColor(8), (Color32{133, 190, 38, 255}));
    // 0 and 9 lie just outside the groups 1 to 8, so they catch an index that is off by one at
    // either end.
    for (int group : {0, 9, -1, 1000})
        EXPECT_EQ(Util::GetTileGroupColor(group), (Color32{255, 255, 255, 255})) << group;
}

TEST(UtilTest, SeatColourLetters) {
    EXPECT_EQ(DEFINES::ColorToString(PlayerColor::Pink), "P");
    EXPECT_EQ(DEFINES::ColorToString(PlayerColor::Blue), "B");
    EXPECT_EQ(DEFINES::ColorToString(PlayerColor::Green), "G");
    EXPECT_EQ(DEFINES::ColorToString(PlayerColor::Yellow), "Y");
    EXPECT_EQ(DEFINES::ColorToString(PlayerColor::Team_Pink), "PT");
    EXPECT_EQ(DEFINES::ColorToString(PlayerColor::Team_Blue), "BT");
    EXPECT_EQ(DEFINES::ColorToString(PlayerColor::Gray), "Gr");
    // Values that are no seat colour give an empty string instead of a letter.
    EXPECT_EQ(DEFINES::ColorToString(static_cast<PlayerColor>(7)), "");
    EXPECT_EQ(DEFINES::ColorToString(static_cast<PlayerColor>(-1)), "");
}

TEST(UtilTest, ValueChecks) {
    for (int v : {1, 2, 3, 4, 5, 6})
        EXPECT_TRUE(Util::IsValidDiceValue(v)) << v;
    for (int v : {0, 7, -1, 12})
        EXPECT_FALSE(Util::IsValidDiceValue(v)) << v;
    EXPECT_TRUE(Util::IsValidValue(0, 10, 0));
    EXPECT_TRUE(Util::IsValidValue(0, 10, 10));
    EXPECT_FALSE(Util::IsValidValue(0, 10, 11));
    // With the lower bound above the upper one no value fits, so 3 is rejected for 5 to 1; the
    // bounds are not swapped.
    EXPECT_FALSE(Util::IsValidValue(5, 1, 3));
}

}  // namespace
