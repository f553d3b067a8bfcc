#pragma once
// Our own command "rejoin_done": the game as it stands has been sent whole (its message:
// Protocol::RejoinDone). Nothing but the result and reason codes is read.
#include "net/GameEvent.h"

namespace Velmor {

class RejoinDone final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
