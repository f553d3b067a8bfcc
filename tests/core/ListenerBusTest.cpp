// The bus template on its own: the one policy the two buses differ in, and subscriptions that
// unregister when their owner goes.
#include "core/ListenerBus.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Velmor;

namespace {

struct Note {
    virtual ~Note() = default;
};
struct Ping : Note {};
struct Pong : Note {};

std::vector<std::string> g_Calls;

template <class Bus>
struct Listener {
    Listener(Bus& b, std::string n) : bus(b), name(std::move(n)) {}
    void OnPing(const Ping&) {
        g_Calls.push_back(name);
        if (onPing) onPing();
    }
    Bus& bus;
    std::string name;
    std::function<void()> onPing;
};

class PanelLike : public Engine::Component {
public:
    void Listen(ListenerBus<Note, RemovedInRaise::StillCalled>& bus) { m_Subscriptions += bus.Subscribe(this, &PanelLike::OnPing); }
    void OnPing(const Ping&) { g_Calls.push_back("panel"); }

private:
    Subscriptions m_Subscriptions;
};

template <RemovedInRaise Policy>
std::vector<std::string> RemoveSecondDuringRaise() {
    using Bus = ListenerBus<Note, Policy>;
    Bus bus;
    Listener<Bus> first(bus, "first");
    Listener<Bus> second(bus, "second");
    bus.AddListener(&first, &Listener<Bus>::OnPing);
    bus.AddListener(&second, &Listener<Bus>::OnPing);
    first.onPing = [&] { bus.RemoveListener(&second, &Listener<Bus>::OnPing); };
    g_Calls.clear();
    bus.Raise(Ping());
    g_Calls.push_back("|");
    bus.Raise(Ping());
    return g_Calls;
}

}  // namespace

TEST(ListenerBus, AListenerRemovedDuringARaiseFollowsTheBusPolicy) {
    // The server-event bus: not called any more, not even for the raise under way.
    EXPECT_EQ(RemoveSecondDuringRaise<RemovedInRaise::NotCalled>(), (std::vector<std::string>{"first", "|", "first"}));
    // The panel bus: the raise under way calls the list as it began; the next one does not.
    EXPECT_EQ(RemoveSecondDuringRaise<RemovedInRaise::StillCalled>(),
              (std::vector<std::string>{"first", "second", "|", "first"}));
}

TEST(ListenerBus, AListenerRemovedInANestedRaiseIsCalledOnlyByTheRaisesBegunBeforeIt) {
    using Bus = ListenerBus<Note, RemovedInRaise::StillCalled>;
    Bus bus;
    Listener<Bus> outer(bus, "outer");
    Listener<Bus> inner(bus, "inner");
    bus.AddListener(&outer, &Listener<Bus>::OnPing);
    bus.AddListener(&inner, &Listener<Bus>::OnPing);
    bool nested = false;
    outer.onPing = [&] {
        if (nested) return;
        nested = true;
        bus.RemoveListener(&inner, &Listener<Bus>::OnPing);
        bus.Raise(Ping());   // begun after the removal: inner is not called
    };
    g_Calls.clear();
    bus.Raise(Ping());
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"outer", "outer", "inner"}));
    EXPECT_EQ(bus.ListenerCount<Ping>(), 1u);
}

TEST(ListenerBus, ASubscriptionUnregistersWhenItGoesAndMayOutliveTheBus) {
    using Bus = ListenerBus<Note, RemovedInRaise::NotCalled>;
    auto bus = std::make_unique<Bus>();
    Listener<Bus> a(*bus, "a");
    g_Calls.clear();
    {
        Subscription held = bus->Subscribe(&a, &Listener<Bus>::OnPing);
        Subscription moved = std::move(held);   // one registration, owned by the moved-to handle
        EXPECT_FALSE(held.Active());
        EXPECT_TRUE(moved.Active());
        bus->Raise(Ping());
        bus->Raise(Pong());   // another type: nobody
        EXPECT_EQ(bus->ListenerCount<Ping>(), 1u);
    }
    EXPECT_EQ(bus->ListenerCount<Ping>(), 0u);
    bus->Raise(Ping());
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a"}));

    Subscription late = bus->Subscribe(&a, &Listener<Bus>::OnPing);
    {
        // A second subscription of the same pair is empty: dropping it leaves the first in place.
        Subscription again = bus->Subscribe(&a, &Listener<Bus>::OnPing);
        EXPECT_FALSE(again.Active());
    }
    EXPECT_EQ(bus->ListenerCount<Ping>(), 1u);
    bus.reset();
    EXPECT_FALSE(late.Active());
    late.Reset();   // the bus is gone: nothing to do, nothing touched
}

TEST(ListenerBus, ADestroyedComponentsSubscriptionsGoWithIt) {
    Engine::TestEngine engine;
    ListenerBus<Note, RemovedInRaise::StillCalled> bus;
    Engine::GameObject* object = Engine::GameObject::Create("Panel");
    object->AddComponent<PanelLike>()->Listen(bus);
    g_Calls.clear();
    bus.Raise(Ping());
    EXPECT_EQ(bus.ListenerCount<Ping>(), 1u);
    Engine::Destroy(object);
    engine.Frame();   // the end of the frame frees it
    EXPECT_EQ(bus.ListenerCount<Ping>(), 0u);
    bus.Raise(Ping());
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"panel"}));
    Engine::TestEngine::ResetWorld();
}
