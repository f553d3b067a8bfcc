/*
 * Turns payload members into checked values by reading them as text and parsing that text in full.
 * Anything partly numeric or out of range gives no value instead of a truncated one, so callers
 * choose their own fallback.
 */
#include "game/PayloadRead.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/EnumName.h"
#include "core/JsonRead.h"

namespace Velmor {

const boost::json::value* PayloadRead::Member(const boost::json::value& data, std::string_view key) noexcept {
    return JsonRead::Find(&data, key);
}

std::optional<std::int64_t> PayloadRead::Amount(const boost::json::value* node) {
    if (!JsonRead::IsPresent(node)) return std::nullopt;
    const std::string text = JsonRead::ReadString(node);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Parsing must consume the whole text: "12a" stops at the letter and "1.5" at the point, so
    // both are refused. Overflow is caught through ec.
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

std::optional<CardCode> PayloadRead::Card(const boost::json::value* node) {
    if (!JsonRead::IsPresent(node) || JsonRead::ReadString(node).empty()) return CardCode::EMPTY;
    const std::string text = JsonRead::ReadString(node);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    const auto code = static_cast<CardCode>(value);
    // Any 32-bit number parses, so the cast alone doesn't prove that the code exists.
    if (!IsDefined(code)) return std::nullopt;
    return code;
}

std::optional<std::int32_t> PayloadRead::WholeMultiplier(float ratio) noexcept {
    // NaN would slip through the range test below, since its comparisons are all false.
    if (!std::isfinite(ratio)) return std::nullopt;
    const float whole = std::trunc(ratio);
    // Both limits are exactly representable as floats; the upper one is 2^31.
    if (whole < -2147483648.0f || whole >= 2147483648.0f) return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

std::string PayloadRead::Shortest(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // "0" is a text that SetMulti treats as no multiplier.
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

}  // namespace Velmor
