#pragma once
// Whom a server action concerns (`Owner` is the owner of the turn).
#include "core/EnumName.h"

namespace Velmor {

enum class ActionTarget : std::int32_t {
    None = -1,
    Owner = 0,
    Team = 1,
    Every = 2,
};
VELMOR_ENUM_NAMES(ActionTarget, None, Owner, Team, Every)

}  // namespace Velmor
