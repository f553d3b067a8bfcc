#pragma once
// Which server the start-up settings name; the client has one endpoint whatever it says.
#include "core/EnumName.h"

namespace Velmor {

enum class eServerType : std::int32_t {
    VELMOR = 0,
    LOCAL = 1,
    DEV = 2,
};
VELMOR_ENUM_NAMES(eServerType, VELMOR, LOCAL, DEV)

}  // namespace Velmor
