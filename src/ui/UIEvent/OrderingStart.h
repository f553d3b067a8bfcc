#pragma once
// The ordering phase began: the HUD offers the dice button.
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class OrderingStart final : public UINotification {};

}  // namespace Velmor::UIEvent
