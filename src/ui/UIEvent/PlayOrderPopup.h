#pragma once
// The dice button was pressed during ordering.
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class PlayOrderPopup final : public UINotification {};

}  // namespace Velmor::UIEvent
