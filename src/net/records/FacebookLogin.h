#pragma once
// Social sign-in succeeded ("facebook_login"); built by the client itself, never sent by the server.
// Nothing but the result and reason codes is read (its message: Protocol::FacebookLoginEvent).
#include "net/GameEvent.h"

namespace Velmor {

class FacebookLogin final : public GameEvent {
public:
    using GameEvent::GameEvent;
};

}  // namespace Velmor
