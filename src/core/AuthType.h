#pragma once
// How the player signed in.
#include "core/EnumName.h"

namespace Velmor {

enum class AuthType : std::int32_t {
    Facebook = 0,
    Guest = 1,
};
VELMOR_ENUM_NAMES(AuthType, Facebook, Guest)

}  // namespace Velmor
