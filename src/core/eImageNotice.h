#pragma once
// Full-screen picture notices of the in-game screen.
#include "core/EnumName.h"

namespace Velmor {

enum class eImageNotice : std::int32_t {
    Turn = 0,
    Olympic = 1,
    Trap = 2,
    GogoRun = 3,
    StartPoint = 4,
    DoubleTurn = 5,
    PayTollexemption = 6,
    PayTollhalf = 7,
};
VELMOR_ENUM_NAMES(eImageNotice,
    Turn, Olympic, Trap, GogoRun, StartPoint, DoubleTurn, PayTollexemption, PayTollhalf)

}  // namespace Velmor
