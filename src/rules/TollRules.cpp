#include "rules/TollRules.h"

#include <cmath>

#include <algorithm>

namespace Velmor::Common {

std::int64_t TollRules::ResortMultiplier(int owned) noexcept {
    return std::int64_t{1} << (std::clamp(owned, 1, 63) - 1);
}

std::optional<std::int32_t> TollRules::WholeMultiplier(float ratio) noexcept {
    if (!std::isfinite(ratio)) return std::nullopt;
    const float whole = std::trunc(ratio);
    // Both limits are exactly representable as floats; the upper one is 2^31.
    if (whole < -2147483648.0f || whole >= 2147483648.0f) return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

}  // namespace Velmor::Common
