#pragma once
// Sums and products of amounts a server sends (prices, bids, cash): each stops at the 64-bit
// limit instead of overflowing, so that a hostile amount shows as the largest (or smallest)
// amount rather than a wrapped one.
#include <cstdint>
#include <limits>

namespace Velmor::Common::Saturating {

constexpr std::int64_t Limit(bool negative) noexcept {
    return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

constexpr std::int64_t Add(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? Limit(b < 0) : sum;
}

constexpr std::int64_t Sub(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t difference = 0;
    return __builtin_sub_overflow(a, b, &difference) ? Limit(b > 0) : difference;
}

constexpr std::int64_t Mul(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? Limit((a < 0) != (b < 0)) : product;
}

}  // namespace Velmor::Common::Saturating
