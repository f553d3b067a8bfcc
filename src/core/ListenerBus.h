#pragma once
// The one notification bus of the client, as a template: the server-event bus (EventManager,
// records derived from GameEvent) and the panel notification bus (UINotiManager, records derived
// from UINotification) are both a ListenerBus over their record base.
//
// A listener is an owner's member operation for one record type; the pair (owner, operation) is
// its identity (ListenerKey): it is registered at most once, and a freshly written
// `RemoveListener(this, &Panel::OnX)` removes it. Raise calls the listeners of the record's exact
// run-time type, in registration order.
//
// Owners are held weakly wherever their liveness can be seen: a scene object (Engine::Object,
// through its weak reference), an object held by a std::shared_ptr (enable_shared_from_this), or
// a liveness token given at registration. A listener whose owner is gone is skipped and dropped,
// never called. Any other owner must unregister before it goes — which a Subscription does by
// itself: `m_Subscriptions += bus.Subscribe(this, &X::OnY)` unregisters when the member goes.
//
// While a raise is under way, listeners may add and remove listeners and raise further records.
// A listener added during a raise is called from the next raise on. What a listener removed during
// a raise gets is the policy, the one way the two buses differ:
//   RemovedInRaise::NotCalled   not called any more, not even for the raise under way (server events)
//   RemovedInRaise::StillCalled the raise under way calls the list as it stood when it began (panels)
// A listener that throws ends the raise; the exception reaches the raiser. Main thread only.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ListenerKey.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Velmor {

enum class RemovedInRaise { NotCalled, StillCalled };

// What a Subscription unregisters from; the bus's listener table.
class ListenerRegistry {
public:
    virtual ~ListenerRegistry() = default;
    virtual void Remove(std::type_index type, const ListenerKey& key) = 0;
};

// One registered listener, unregistered when this goes (or on Reset). Outliving the bus is safe.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<ListenerRegistry> bus, std::type_index type, const ListenerKey& key)
        : m_Bus(std::move(bus)), m_Type(type), m_Key(key) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Bus = std::move(other.m_Bus);
            m_Type = other.m_Type;
            m_Key = other.m_Key;
            other.m_Bus.reset();
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Unregisters the listener now (nothing when the bus is gone or it was done already).
    void Reset() {
        if (const auto bus = m_Bus.lock()) bus->Remove(m_Type, m_Key);
        m_Bus.reset();
    }
    bool Active() const { return !m_Bus.expired(); }

private:
    std::weak_ptr<ListenerRegistry> m_Bus;
    std::type_index m_Type = typeid(void);
    ListenerKey m_Key;
};

// The subscriptions of one owner: a member that unregisters them all when the owner goes.
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription subscription) {
        m_List.push_back(std::move(subscription));
        return *this;
    }
    // Unregisters every listener now.
    void Clear() { m_List.clear(); }
    std::size_t Size() const { return m_List.size(); }

private:
    std::vector<Subscription> m_List;
};

template <class Base, RemovedInRaise Policy>
class ListenerBus {
public:
    ListenerBus() = default;
    ListenerBus(const ListenerBus&) = delete;
    ListenerBus& operator=(const ListenerBus&) = delete;
    virtual ~ListenerBus() = default;

    // Registers owner->op for records of type T (op may be declared in a base of the owner's
    // class). A scene-object owner, or one held by a std::shared_ptr, is watched.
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
        m_Table->Remove(typeid(T), ListenerKey::Of(static_cast<Owner*>(owner), op));
    }

    // AddListener, answered with the Subscription that removes the listener when it goes. A pair
    // already registered is answered with an empty Subscription (the first one keeps it).
    template <class T, class Owner, class Self>
        requires std::is_base_of_v<Owner, Self>
    [[nodiscard]] Subscription Subscribe(Self* owner, void (Owner::*op)(const T&)) {
        if (!AddEntry(static_cast<Owner*>(owner), op, DefaultLiveness(owner))) return {};
        return Subscription(m_Table, typeid(T), ListenerKey::Of(static_cast<Owner*>(owner), op));
    }
    template <class T, class Owner, class Self>
        requires std::is_base_of_v<Owner, Self>
    [[nodiscard]] Subscription Subscribe(Self* owner, void (Owner::*op)(const T&), std::weak_ptr<const void> alive) {
        Liveness liveness;
        liveness.token = std::move(alive);
        liveness.tokenTracked = HasToken(liveness.token);
        if (!AddEntry(static_cast<Owner*>(owner), op, std::move(liveness))) return {};
        return Subscription(m_Table, typeid(T), ListenerKey::Of(static_cast<Owner*>(owner), op));
    }

    // Calls the listeners of the record's exact run-time type (none for a base type).
    void Raise(const Base& e) { m_Table->Raise(typeid(e), e); }

    // Listeners registered for T whose owners are alive (tests and diagnostics).
    template <class T>
    std::size_t ListenerCount() const {
        return m_Table->Count(typeid(T));
    }

private:
    // How the bus sees that a listener's owner is gone (nothing tracked: it cannot).
    struct Liveness {
        Engine::Ref<const Engine::Object> object;
        bool objectTracked = false;
        std::weak_ptr<const void> token;
        bool tokenTracked = false;
        bool Gone() const noexcept { return (objectTracked && !object) || (tokenTracked && token.expired()); }
    };
    struct Entry {
        ListenerKey key;
        std::function<void(const Base&)> call;
        Liveness liveness;
        bool removed = false;             // taken out; erased once no raise is under way
        std::uint64_t removedAt = 0;      // the raise count when it was taken out
        bool Dead() const noexcept { return removed || liveness.Gone(); }
    };
    using Chain = std::vector<std::unique_ptr<Entry>>;

    class Table final : public ListenerRegistry {
    public:
        // False when the owner is already gone or the pair is registered.
        bool Add(std::type_index type, const ListenerKey& key, std::function<void(const Base&)> call, Liveness liveness) {
            if (liveness.Gone()) return false;
            const auto [slot, inserted] = m_Chains.try_emplace(type);
            if (inserted) ClearCache();   // a type cached as having no chain has one now
            Chain& chain = slot->second;
            for (auto& entry : chain) {
                if (entry->Dead()) {
                    // A gone owner's address may be reused by a new one: the old entry no longer counts.
                    MarkRemoved(*entry);
                    continue;
                }
                if (entry->key == key) return false;
            }
            auto entry = std::make_unique<Entry>();
            entry->key = key;
            entry->call = std::move(call);
            entry->liveness = std::move(liveness);
            chain.push_back(std::move(entry));
            Compact();
            return true;
        }

        void Remove(std::type_index type, const ListenerKey& key) override {
            const auto it = m_Chains.find(type);
            if (it == m_Chains.end()) return;
            for (auto& entry : it->second)
                if (!entry->removed && entry->key == key) MarkRemoved(*entry);
            Compact();
        }

        void Raise(const std::type_info& type, const Base& e) {
            Chain* found = Find(type);
            if (found == nullptr) return;
            // The chain stays where it is: during a raise nothing is erased from the map or the
            // chain, and map insertions do not move its elements.
            Chain& chain = *found;
            const std::uint64_t raise = ++m_Raises;
            struct Depth {
                Table& table;
                explicit Depth(Table& t) : table(t) { ++table.m_Depth; }
                ~Depth() {
                    --table.m_Depth;
                    table.Compact();
                }
                Depth(const Depth&) = delete;
                Depth& operator=(const Depth&) = delete;
            } depth(*this);
            const std::size_t count = chain.size();   // listeners added from here on wait for the next raise
            for (std::size_t i = 0; i < count; ++i) {
                Entry& entry = *chain[i];
                if (entry.removed && (Policy == RemovedInRaise::NotCalled || entry.removedAt <= raise)) continue;
                if (entry.liveness.Gone()) {
                    MarkRemoved(entry);
                    continue;
                }
                // A shared owner is kept alive for the length of its own call.
                const std::shared_ptr<const void> keep = entry.liveness.token.lock();
                entry.call(e);
            }
        }

        std::size_t Count(std::type_index type) const {
            const auto it = m_Chains.find(type);
            if (it == m_Chains.end()) return 0;
            return static_cast<std::size_t>(
                std::count_if(it->second.begin(), it->second.end(), [](const auto& e) { return !e->Dead(); }));
        }

    private:
        // The chain of a record type, through a small direct-mapped cache keyed by the address of
        // the type's identity object, so a raise neither hashes the type's name nor divides to
        // find a bucket. A type seen through another identity object (possible across shared
        // libraries) is found by name as before.
        Chain* Find(const std::type_info& type) {
            CacheSlot& slot = m_Cache[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % m_Cache.size()];
            if (slot.type == &type) return slot.chain;
            const auto it = m_Chains.find(std::type_index(type));
            slot.type = &type;
            slot.chain = it == m_Chains.end() ? nullptr : &it->second;
            return slot.chain;
        }
        void ClearCache() noexcept { m_Cache.fill(CacheSlot{}); }

        void MarkRemoved(Entry& entry) {
            if (entry.removed) return;
            entry.removed = true;
            entry.removedAt = m_Raises + 1;   // raises begun before now still see it (StillCalled)
            m_NeedsCompact = true;
        }
        // Erases what was taken out or died, once no raise is under way.
        void Compact() {
            if (m_Depth > 0 || !m_NeedsCompact) return;
            m_NeedsCompact = false;
            for (auto it = m_Chains.begin(); it != m_Chains.end();) {
                Chain& chain = it->second;
                chain.erase(std::remove_if(chain.begin(), chain.end(), [](const auto& e) { return e->Dead(); }),
                            chain.end());
                if (chain.empty()) {
                    ClearCache();
                    it = m_Chains.erase(it);
                } else {
                    it = std::next(it);
                }
            }
        }

        std::unordered_map<std::type_index, Chain> m_Chains;
        struct CacheSlot {
            const std::type_info* type = nullptr;
            Chain* chain = nullptr;
        };
        std::array<CacheSlot, 64> m_Cache{};   // a power of two: the slot is a shift and a mask
        std::uint64_t m_Raises = 0;
        int m_Depth = 0;
        bool m_NeedsCompact = false;
    };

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
    static bool HasToken(const std::weak_ptr<const void>& token) noexcept {
        const std::weak_ptr<const void> none;
        return token.owner_before(none) || none.owner_before(token);
    }

    template <class T, class Owner>
    bool AddEntry(Owner* owner, void (Owner::*op)(const T&), Liveness liveness) {
        static_assert(std::is_base_of_v<Base, T>, "a listener takes a record type of this bus");
        return m_Table->Add(
            typeid(T), ListenerKey::Of(owner, op), [owner, op](const Base& e) { (owner->*op)(static_cast<const T&>(e)); },
            std::move(liveness));
    }

    std::shared_ptr<Table> m_Table = std::make_shared<Table>();
};

}  // namespace Velmor
