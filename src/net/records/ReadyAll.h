#pragma once
// Every seat of the room is ready ("ready_all").
// Nothing but the result and reason codes is read (its message: Protocol::ReadyAllEvent).
#include "net/GameEvent.h"

namespace Velmor {

class ReadyAll final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
