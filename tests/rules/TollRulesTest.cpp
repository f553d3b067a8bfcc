/*
 * Checks the toll multiplier for the number of resorts owned, which doubles with each resort and
 * stays within a signed 64-bit value.
 */
#include "rules/TollRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Velmor::Common::TollRules;

TEST(TollRulesTest, EachResortHeldDoublesTheToll) {
    struct Case {
        int owned;
        std::int64_t multiplier;
    };
    // The multiplier is 2^(owned - 1), so 4 resorts give 8. It stops growing at 2^62, the largest
    // power of two a signed 64-bit value holds, which is why 63 and 64 give the same result.
    const std::vector<Case> cases = {
        {1, 1}, {2, 2}, {3, 4}, {4, 8},
        {0, 1}, {-3, 1},                                  // counts as one
        {62, std::int64_t{1} << 61}, {63, std::int64_t{1} << 62}, {64, std::int64_t{1} << 62},
    };
    for (const auto& c : cases) EXPECT_EQ(TollRules::ResortMultiplier(c.owned), c.multiplier) << c.owned;
}

}  // namespace
