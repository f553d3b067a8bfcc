#pragma once
// Sign-in refused ("loginblocked"); reason NOT_EXIST_ACCOUNT means the identifier has no account yet.
// Nothing but the result and reason codes is read (its message: Protocol::LoginBlockedAnswer).
#include "net/GameEvent.h"

namespace Velmor {

class LoginBlocked final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
