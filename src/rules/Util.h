#pragma once
// Text forms of money and small value checks shared by the panels.
#include "rules/Color32.h"

#include <cstdint>
#include <string>

namespace Velmor::Common {

class Util {
public:
    Util() = delete;

    // Digits grouped in threes by ",", a leading "-" for a negative amount: 1234567 → "1,234,567".
    static std::string ConvertDollar(std::int64_t amount);
    // The amount in 억 (10^8) and 만 (10^4) units ("1억 2345만", "5000", "0"); false, writing
    // nothing, when no output is given.
    static bool ConvertMoneyString(float amount, std::string* output);
    // The same short form for players who do not read Korean: "K" (10^3) from ten thousand on and
    // "M" (10^6), at most two decimals, cut rather than rounded ("120K", "12.5K", "1.25M"); smaller
    // amounts grouped by ",", and "0" for none or a negative amount.
    static std::string ConvertMoneyShort(std::int64_t amount);
    // The same short form in Korean units, one number and one unit where room is tight: "만"
    // (10^4) with at most one decimal, "억" (10^8) with at most two ("1.7만", "12만", "1.25억");
    // smaller amounts grouped by ",", and "0" for none or a negative amount.
    static std::string ConvertMoneyShortKorean(std::int64_t amount);
    // amount ÷ unit with the fraction kept; the amount becomes the remainder amount mod unit.
    static float DevideMoney(float& amount, float unit);
    // The colour of group 1 to 8; opaque white for any other number.
    static Color32 GetTileGroupColor(std::int32_t group) noexcept;
    static bool IsValidDiceValue(std::int32_t value) noexcept { return IsValidValue(1, 6, value); }
    static bool IsValidValue(std::int64_t min, std::int64_t max, std::int64_t value) noexcept {
        return min <= value && value <= max;
    }
};

}  // namespace Velmor::Common
