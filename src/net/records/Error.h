#pragma once
// A refusal or failure ("error"); its reason names it.
// Nothing but the result and reason codes is read (its message: Protocol::ErrorEvent).
#include "net/GameEvent.h"

namespace Velmor {

class Error final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
