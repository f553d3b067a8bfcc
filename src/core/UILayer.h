#pragma once
// Layer a panel is shown on.
#include "core/EnumName.h"

namespace Velmor {

enum class UILayer : std::int32_t {
    FullUI = -1,
    HUD = 0,
    Center = 1,
    Dialog = 2,
    Popup = 3,
    Alert = 4,
};
VELMOR_ENUM_NAMES(UILayer, FullUI, HUD, Center, Dialog, Popup, Alert)

}  // namespace Velmor
