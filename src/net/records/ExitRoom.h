#pragma once
// Answer to the player's own "exitroom".
// Nothing but the result and reason codes is read (its message: Protocol::ExitRoomAnswer).
#include "net/GameEvent.h"

namespace Velmor {

class ExitRoom final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
