#pragma once
// The UI notification bus: game logic and managers raise small records (Velmor::UIEvent), panels
// listen for the record types they care about. Listeners are found by the record's exact run-time
// type, called in registration order.
//
//   UINotiManager::Instance()->AddListener(this, &Panel_Ready::UIReadyState);
//   UINotiManager::Instance()->Raise(UIEvent::ReadyState());
//   UINotiManager::Instance()->RemoveListener(this, &Panel_Ready::UIReadyState);
//
// A listener is identified by its receiver and its operation: adding the same pair twice
// registers it once, and a freshly written pair removes the registered one. A receiver that is a
// scene object (a component) is held weakly: once destroyed it is skipped and dropped, never called.
//
// A raise calls the listener list as it stood when the raise began; additions and removals made
// by a listener take effect from the next raise. A listener that throws ends the raise and the
// exception reaches the raiser. Main thread only.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/ListenerKey.h"
#include "core/MonoSingleton.h"
#include "engine/scene/Object.h"
#include "ui/UINotification.h"

namespace Velmor {

class UINotiManager : public MonoSingleton<UINotiManager> {
public:
    template <class T, class Owner>
    void AddListener(Owner* owner, void (Owner::*op)(const T&)) {
        static_assert(std::is_base_of_v<UINotification, T>, "listeners take a notification type");
        Add(typeid(T), ListenerKey::Of(owner, op), [owner, op](const UINotification& e) { (owner->*op)(static_cast<const T&>(e)); },
            AliveFlagOf(owner));
    }
    template <class T, class Owner>
    void RemoveListener(Owner* owner, void (Owner::*op)(const T&)) {
        Remove(typeid(T), ListenerKey::Of(owner, op));
    }

    // Calls the listeners of e's exact type (a type derived from a listened one calls nobody).
    void Raise(const UINotification& e);

    // Listeners registered for T (tests and diagnostics); dead receivers are not counted.
    template <class T>
    std::size_t ListenerCount() const {
        return Count(typeid(T));
    }

private:
    using Key = ListenerKey;
    struct Wrapper {
        std::function<void(const UINotification&)> call;
        std::shared_ptr<bool> alive;  // the receiver's alive flag, when it is a scene object
        bool Dead() const noexcept { return alive && !*alive; }
    };
    using WrapperPtr = std::shared_ptr<Wrapper>;

    template <class Owner>
    static std::shared_ptr<bool> AliveFlagOf(Owner* owner) {
        if constexpr (std::is_base_of_v<Engine::Object, Owner>)
            return static_cast<const Engine::Object*>(owner)->AliveFlag();
        else
            return nullptr;
    }

    void Add(std::type_index type, const Key& key, std::function<void(const UINotification&)> call,
             std::shared_ptr<bool> alive);
    void Remove(std::type_index type, const Key& key);
    std::size_t Count(std::type_index type) const;
    // Drops the wrappers of destroyed receivers.
    void Prune();

    // For each notification type, the wrappers to call, in registration order.
    std::unordered_map<std::type_index, std::vector<WrapperPtr>> delegates;
    // For each typed listener (receiver and operation), its wrapper and its type.
    std::unordered_map<Key, std::pair<std::type_index, WrapperPtr>, ListenerKey::Hash> delegateLookup;
};

}  // namespace Velmor
