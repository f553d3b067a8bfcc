// Sums, differences and products of server amounts stop at the 64-bit limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "rules/Saturating.h"

namespace {

using Velmor::Common::Saturating::Add;
using Velmor::Common::Saturating::Mul;
using Velmor::Common::Saturating::Sub;

constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

TEST(Saturating, StopsAtTheLimitsAndIsExactBelowThem) {
    // The operations share one signature, so a row can carry the function itself; noexcept is part
    // of the pointer's type.
    struct Case {
        std::int64_t (*op)(std::int64_t, std::int64_t) noexcept;
        const char* name;
        std::int64_t a, b, expected;
    };
    // MAX + MIN is exactly -1 and must not be clamped. MIN * -1 and 0 - MIN would both be 2^63,
    // one more than MAX, so they stop at MAX. For products the sign of the true result picks the
    // limit: MAX * -2 goes to MIN.
    const Case cases[] = {
        {Add, "add", 100, 10, 110},
        {Add, "add", MAX, 1, MAX},
        {Add, "add", MAX, MAX, MAX},
        {Add, "add", MIN, -1, MIN},
        {Add, "add", MAX, MIN, -1},
        {Add, "add", MAX - 1, 1, MAX},
        {Sub, "sub", 5, 7, -2},
        {Sub, "sub", MIN, 1, MIN},
        {Sub, "sub", MAX, -1, MAX},
        {Sub, "sub", 0, MIN, MAX},
        {Mul, "mul", 10, 9, 90},
        {Mul, "mul", MAX, 2, MAX},
        {Mul, "mul", MAX, -2, MIN},
        {Mul, "mul", MIN, -1, MAX},
        {Mul, "mul", MIN, 1, MIN},
        {Mul, "mul", 0, MIN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.op(c.a, c.b), c.expected) << c.name << " " << c.a << ", " << c.b;
}

}  // namespace
