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
