#pragma once
// The game starts ("enter_game").
// Nothing but the result and reason codes is read (its message: Protocol::EnterGameEvent).
#include "net/GameEvent.h"

namespace Velmor {

class EnterGame final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
