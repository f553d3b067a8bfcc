#pragma once
// Answer to "signup".
// Nothing but the result and reason codes is read (its message: Protocol::SignUpAnswer).
#include "net/GameEvent.h"

namespace Velmor {

class SignUp final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
