#pragma once
// The ordering dice begin ("bct_ordering_start").
// Nothing but the result and reason codes is read.
#include "net/GameEvent.h"

namespace Velmor {

class BctOrderingStart final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
