#include "rules/TollRules.h"

#include <algorithm>

namespace Velmor::Common {

std::int64_t TollRules::ResortMultiplier(int owned) noexcept {
    return std::int64_t{1} << (std::clamp(owned, 1, 63) - 1);
}

}  // namespace Velmor::Common
