#pragma once
// A player's ready flag changed or the ready room must redraw its seats and buttons.
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class ReadyState final : public UINotification {};

}  // namespace Velmor::UIEvent
