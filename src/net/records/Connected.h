#pragma once
// The server's greeting on a new connection ("connected"); the login panel waits for it.
// Nothing but the result and reason codes is read (its message: Protocol::ConnectedEvent).
#include "net/GameEvent.h"

namespace Velmor {

class Connected final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
