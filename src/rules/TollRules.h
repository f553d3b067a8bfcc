#pragma once
// How the toll of a resort grows with the resorts its owner holds: each one doubles the toll of
// all of them. The purchase and information panels show it, the server charges it.
#include <cstdint>
#include <optional>

namespace Velmor::Common {

class TollRules {
public:
    TollRules() = delete;

    // 2^(owned - 1): 1, 2, 4, 8 for one to four resorts. Fewer than one counts as one; the factor
    // stops at 2^62, the largest a 64-bit amount can hold.
    static std::int64_t ResortMultiplier(int owned) noexcept;
    // A toll multiplier a server reports, with its fraction dropped; none when it is not finite or
    // out of the int range.
    static std::optional<std::int32_t> WholeMultiplier(float ratio) noexcept;
};

}  // namespace Velmor::Common
