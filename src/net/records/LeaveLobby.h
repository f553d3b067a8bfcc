#pragma once
// Answer to "leavelobby".
// Nothing but the result and reason codes is read (its message: Protocol::LeaveLobbyAnswer).
#include "net/GameEvent.h"

namespace Velmor {

class LeaveLobby final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
