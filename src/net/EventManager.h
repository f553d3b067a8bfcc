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
// before it is destroyed.
//
// Listeners may add and remove listeners (and raise further events) while being called: a
// listener added during a dispatch is called from the next event on; one removed during a
// dispatch is not called any more, not even for the event under way.
//
// Main thread only.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/ListenerKey.h"
#include "core/Singleton.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "net/GameEvent.h"

namespace Velmor {

// The one bus of the client is EventManager::Instance(), created on first use (and dropped by a
// world reset, like every Singleton); tests may make buses of their own.
class EventManager : public Singleton<EventManager> {
public:
    EventManager() = default;

    static EventManager& Instance() { return *Singleton<EventManager>::Instance(); }

    // Registers owner->op for records of type T (op may be declared in a base of the owner's
    // class). A scene-object owner, or one held by a std::shared_ptr, is watched: once it is gone
    // its listener is skipped and dropped.
    template <class T, class Owner, class Self>
        requires std::is_base_of_v<Owner, Self>
    void AddListener(Self* owner, void (Owner::*op)(const T&)) {
        AddEntry(static_cast<Owner*>(owner), op, DefaultLiveness(owner));
    }
    // As above, watching the given token instead: the listener is skipped and dropped once
    // `alive` has expired.
    template <class T, class Owner, class Self>
        requires std::is_base_of_v<Owner, Self>
    void AddListener(Self* owner, void (Owner::*op)(const T&), std::weak_ptr<const void> alive) {
        Liveness liveness;
        liveness.token = std::move(alive);
        liveness.tokenTracked = HasToken(liveness.token);
        AddEntry(static_cast<Owner*>(owner), op, std::move(liveness));
    }
    template <class T, class Owner, class Self>
        requires std::is_base_of_v<Owner, Self>
    void RemoveListener(Self* owner, void (Owner::*op)(const T&)) {
        Remove(typeid(T), ListenerKey::Of(static_cast<Owner*>(owner), op));
    }

    // Calls the listeners of the record's exact run-time type (none for a base type).
    void Raise(const GameEvent& e);

    // Logs the text, builds its record and raises it. Never throws for bad input: a text that is
    // not JSON is logged and dropped, a text without a known command is logged as not defined,
    // and a listener's failure is logged without reaching the caller.
    void Parse(std::string_view recvString);

private:
    using Key = ListenerKey;
    // How the bus sees that a listener's owner is gone (nothing tracked: it cannot).
    struct Liveness {
        Engine::Ref<const Engine::Object> object;   // a scene object, through its weak reference
        bool objectTracked = false;
        std::weak_ptr<const void> token;
        bool tokenTracked = false;
        bool Gone() const noexcept { return (objectTracked && !object) || (tokenTracked && token.expired()); }
    };
    struct Entry {
        Key key;
        std::function<void(const GameEvent&)> call;
        Liveness liveness;
        bool removed = false;   // taken out during a dispatch, erased after it
        bool Dead() const noexcept { return removed || liveness.Gone(); }
    };
    using Chain = std::vector<std::unique_ptr<Entry>>;

    template <class Self>
    static Liveness DefaultLiveness(Self* owner) noexcept {
        Liveness liveness;
        if constexpr (std::is_base_of_v<Engine::Object, Self>) {
            liveness.object = owner;
            liveness.objectTracked = true;
        } else if constexpr (requires { owner->weak_from_this(); }) {
            liveness.token = owner->weak_from_this();
            liveness.tokenTracked = HasToken(liveness.token);
        }
        return liveness;
    }
    static bool HasToken(const std::weak_ptr<const void>& token) noexcept;

    template <class T, class Owner>
    void AddEntry(Owner* owner, void (Owner::*op)(const T&), Liveness liveness) {
        static_assert(std::is_base_of_v<GameEvent, T>, "listeners take a record type");
        Add(typeid(T), ListenerKey::Of(owner, op),
            [owner, op](const GameEvent& e) { (owner->*op)(static_cast<const T&>(e)); }, std::move(liveness));
    }
    void Add(std::type_index type, const Key& key, std::function<void(const GameEvent&)> call, Liveness liveness);
    void Remove(std::type_index type, const Key& key);
    // Erases what was taken out or died during dispatches, once none is under way.
    void Compact();

    std::unordered_map<std::type_index, Chain> delegates;
    int m_DispatchDepth = 0;
    bool m_NeedsCompact = false;
};

}  // namespace Velmor
