#pragma once
// The server-event bus. Every received text (and every text the client builds to go the same
// way) enters through Parse: it becomes the record of its command, and the record goes to every
// listener registered for the record's exact type, in the order of registration.
//
// A listener is an owner's member operation, and the pair (owner, operation) is its identity: it
// is registered at most once, and a fresh `RemoveListener(this, &Panel::OnX)` removes it.
// Listeners are held weakly wherever the owner's liveness can be seen — the owner is a scene object
// (an Engine::Component or other Engine::Object, watched through its weak reference), or is held
// by a std::shared_ptr (enable_shared_from_this), or a liveness token is given — and a listener
// whose owner is gone is skipped and dropped, never called. Any other owner must unregister
// before it is destroyed, or hold the Subscription that Subscribe answers (see core/ListenerBus).
//
// Listeners may add and remove listeners (and raise further events) while being called: a
// listener added during a dispatch is called from the next event on; one removed during a
// dispatch is not called any more, not even for the event under way.
//
// Main thread only.
#include <string_view>

#include "core/ListenerBus.h"
#include "core/Singleton.h"
#include "net/GameEvent.h"

namespace Velmor {

// The one bus of the client is EventManager::Instance(), created on first use (and dropped by a
// world reset, like every Singleton); tests may make buses of their own.
class EventManager : public Singleton<EventManager>, public ListenerBus<GameEvent, RemovedInRaise::NotCalled> {
public:
    EventManager() = default;

    // Logs the text, builds its record and raises it. Never throws for bad input: a text that is
    // not JSON is logged and dropped, a text without a known command is logged as not defined,
    // and a listener's failure is logged without reaching the caller.
    void Parse(std::string_view recvString);
};

}  // namespace Velmor
