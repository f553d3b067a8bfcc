/*
 * Turns amounts of money into display text and looks up group colours, keeping no state between
 * calls. The two integer short forms share one path: zero and below give "0", amounts under 10000
 * go to ConvertDollar, and the rest are cut to a single unit by InUnits, which groups the whole
 * part through ConvertDollar again. ConvertMoneyString works apart from them, splitting a float
 * into up to three parts.
 */
#include "rules/Util.h"

#include "rules/DEFINES.h"

#include <cmath>
#include <cstddef>

namespace Velmor::Common {

std::string Util::ConvertDollar(std::int64_t amount) {
    // Work on the magnitude as unsigned so that the most negative amount has one too.
    const bool negative = amount < 0;
    // Unsigned subtraction wraps modulo 2^64, so -2^63 yields 2^63, which a signed negation could
    // not hold.
    std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const std::string digits = std::to_string(magnitude);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative)
        text.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567 at i
        // = 1 and i = 4. The test i > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

bool Util::ConvertMoneyString(float amount, std::string* output) {
    if (output == nullptr)
        return false;
    constexpr float kHundredMillion = 100000000.0f;
    constexpr float kTenThousand = 10000.0f;
    // 123450000 splits into 1, 2345 and 0. A float holds every whole number only up to 2^24, so
    // the units of a larger amount may already be rounded on arrival.
    const auto hundredMillions = static_cast<std::int64_t>(amount / kHundredMillion);
    const auto tenThousands = static_cast<std::int64_t>(std::fmod(amount, kHundredMillion) / kTenThousand);
    const auto units = static_cast<std::int64_t>(std::fmod(amount, kTenThousand));

    std::string text;
    auto append = [&text](std::int64_t part, const char* unit) {
        if (!text.empty())
            text.push_back(' ');
        text += std::to_string(part);
        text += unit;
    };
    // Parts that are not positive are skipped, so zero, a fraction below 1 or a negative amount
    // leaves the text empty and becomes "0".
    if (hundredMillions > 0)
        append(hundredMillions, "억");
    if (tenThousands > 0)
        append(tenThousands, "만");
    if (units > 0)
        append(units, "");
    *output = text.empty() ? std::string("0") : text;
    return true;
}

namespace {

// amount ÷ unit with one or two decimals, cut rather than rounded and without trailing zeros,
// then the unit's suffix ("12.5" + "K").
std::string InUnits(std::int64_t amount, std::int64_t unit, bool twoDecimals, const char* suffix) {
    // The step is the worth of the last decimal shown. 12599 in thousands has step 100, whole 12
    // and fraction 599 / 100 = 5, giving "12.5K"; 1050000 in millions has fraction 5, padded to
    // "05", giving "1.05M".
    const std::int64_t step = twoDecimals ? unit / 100 : unit / 10;
    const std::int64_t whole = amount / unit;
    const std::int64_t fraction = (amount % unit) / step;
    std::string decimals = twoDecimals ? std::string{static_cast<char>('0' + fraction / 10), static_cast<char>('0' + fraction % 10)}
                                       : std::string{static_cast<char>('0' + fraction)};
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    std::string text = Util::ConvertDollar(whole);
    if (!decimals.empty())
        text += "." + decimals;
    return text + suffix;
}

}  // namespace

std::string Util::ConvertMoneyShort(std::int64_t amount) {
    if (amount <= 0)
        return "0";
    if (amount < 10000)
        return ConvertDollar(amount);
    // Two decimals for millions, one for thousands ("999.9K" stays shorter than "1M" would lie).
    return amount >= 1000000 ? InUnits(amount, 1000000, true, "M") : InUnits(amount, 1000, false, "K");
}

std::string Util::ConvertMoneyShortKorean(std::int64_t amount) {
    if (amount <= 0)
        return "0";
    if (amount < 10000)
        return ConvertDollar(amount);
    return amount >= 100000000 ? InUnits(amount, 100000000, true, "억") : InUnits(amount, 10000, false, "만");
}

float Util::DevideMoney(float& amount, float unit) {
    // The quotient must be taken first, since the next line overwrites the amount.
    const float quotient = amount / unit;
    amount = std::fmod(amount, unit);
    return quotient;
}

Color32 Util::GetTileGroupColor(std::int32_t group) noexcept {
    if (group < 1 || group > static_cast<std::int32_t>(DEFINES::TileGroupColor.size()))
        return Color32{};
    return DEFINES::TileGroupColor[static_cast<std::size_t>(group - 1)];
}

}  // namespace Velmor::Common
