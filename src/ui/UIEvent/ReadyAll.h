#pragma once
// Every player of the room is ready: the owner may start.
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class ReadyAll final : public UINotification {};

}  // namespace Velmor::UIEvent
