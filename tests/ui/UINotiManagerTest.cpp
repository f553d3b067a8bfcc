// The UI notification bus: identity of listeners, exact-type dispatch, order, changes during a
// raise, and receivers that are destroyed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"

#include "ui/UITestWorld.h"
#include "ui/UIEvents.h"

using namespace Velmor;

namespace {

// Each recorder appends to a vector the test owns, so several of them build one shared sequence
// and a test can check order as well as count. Instances are brace-initialised as {&calls, id,
// bus}, so the order of the fields matters.
struct Recorder {
    std::vector<int>* calls = nullptr;
    int id = 0;
    UINotiManager* bus = nullptr;
    void OnReady(const UIEvent::ReadyState&) { calls->push_back(id); }
    // The offset of 100 tells the two operations apart in the shared sequence: id 1 shows up as
    // 101 here and as 1 from OnReady.
    void OnReadyOther(const UIEvent::ReadyState&) { calls->push_back(100 + id); }
    // Records the call first and then unregisters while Raise is still running, which changes the
    // listener list in the middle of a dispatch.
    void RemoveSelf(const UIEvent::ReadyState&) {
        calls->push_back(id);
        bus->RemoveListener(this, &Recorder::RemoveSelf);
    }
    void Throw(const UIEvent::ReadyAll&) { throw std::runtime_error("listener failed"); }
    void OnAll(const UIEvent::ReadyAll&) { calls->push_back(id); }
};

// A scene component listening on the bus that never unregisters.
class ForgetfulListener : public Engine::Component {
public:
    void On(const UIEvent::ReadyState&) { ++*calls; }
    // Must be set before the first raise, because On dereferences it unchecked.
    int* calls = nullptr;
};

// Members are built in declaration order, so the engine exists before Instance() is asked for the
// bus, and it is destroyed last.
class UINotiManagerTest : public ::testing::Test {
protected:
    Engine::TestEngine engine;
    UINotiManager* bus = UINotiManager::Instance();
    std::vector<int> calls;
};

// Each &Recorder::OnReady below is a newly made value, so removal has to match on receiver and
// method rather than on a kept handle. Two adds give one call, {1}. After the removal only the
// other operation is left, giving {101}.
TEST_F(UINotiManagerTest, SameReceiverAndOperationRegisterOnceAndAFreshPairRemovesIt) {
    Recorder r{&calls, 1, bus};
    bus->AddListener(&r, &Recorder::OnReady);
    bus->AddListener(&r, &Recorder::OnReady);
    bus->Raise(UIEvent::ReadyState());
    EXPECT_EQ(calls, std::vector<int>({1}));

    // Another operation of the same receiver is another listener.
    bus->AddListener(&r, &Recorder::OnReadyOther);
    bus->RemoveListener(&r, &Recorder::OnReady);
    bus->RemoveListener(&r, &Recorder::OnReady);  // twice: nothing more happens
    calls.clear();
    bus->Raise(UIEvent::ReadyState());
    EXPECT_EQ(calls, std::vector<int>({101}));
}

TEST_F(UINotiManagerTest, ListenersRunInRegistrationOrderForTheExactTypeOnly) {
    Recorder a{&calls, 1, bus}, b{&calls, 2, bus};
    // The recorder with id 2 is registered first, against both declaration order and id order, so
    // {2, 1} can only come from the order of registration.
    bus->AddListener(&b, &Recorder::OnReady);
    bus->AddListener(&a, &Recorder::OnReady);
    bus->Raise(UIEvent::ReadyState());
    EXPECT_EQ(calls, std::vector<int>({2, 1}));

    calls.clear();
    bus->Raise(UIEvent::ReadyAll());                   // nobody listens to it
    bus->Raise(UIEvent::GameResult("winner", {}));     // raised with no listener at all
    EXPECT_TRUE(calls.empty());
}

// The self-removing listener stands in front of the other one, so a raise that walked the live
// list could skip the second entry as the list shrinks. The first raise gives {1, 2}, the next one
// {2}.
TEST_F(UINotiManagerTest, ARaiseCallsTheListAsItStoodWhenItBegan) {
    Recorder self{&calls, 1, bus}, after{&calls, 2, bus};
    bus->AddListener(&self, &Recorder::RemoveSelf);
    bus->AddListener(&after, &Recorder::OnReady);
    bus->Raise(UIEvent::ReadyState());
    EXPECT_EQ(calls, std::vector<int>({1, 2}));  // removed itself, still called this time
    calls.clear();
    bus->Raise(UIEvent::ReadyState());
    EXPECT_EQ(calls, std::vector<int>({2}));
}

TEST_F(UINotiManagerTest, AThrowingListenerEndsTheRaiseAndTheFailureReachesTheRaiser) {
    Recorder thrower{&calls, 1, bus}, later{&calls, 2, bus};
    bus->AddListener(&thrower, &Recorder::Throw);
    // Registered behind the thrower on purpose: calls stays empty only if the exception stops the
    // raise before this listener is reached.
    bus->AddListener(&later, &Recorder::OnAll);
    EXPECT_THROW(bus->Raise(UIEvent::ReadyAll()), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UINotiManagerTest, ADestroyedComponentIsSkippedNeverCalled) {
    // Lives in the test rather than in the component, so it can still be read once the panel is
    // gone.
    int count = 0;
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    auto* listener = panel->AddComponent<ForgetfulListener>();
    listener->calls = &count;
    bus->AddListener(listener, &ForgetfulListener::On);
    bus->Raise(UIEvent::ReadyState());
    EXPECT_EQ(count, 1);

    Engine::DestroyImmediate(panel);
    bus->Raise(UIEvent::ReadyState());
    EXPECT_EQ(count, 1);
    // Read after the second raise, so the check requires the dead entry to be gone by then, not at
    // the moment of destruction.
    EXPECT_EQ(bus->ListenerCount<UIEvent::ReadyState>(), 0u);
}

TEST(UIEventRecords, RoomRecordsReadTheirMembersAndLogFailures) {
    Engine::LogCapture log;
    // Numbers arrive both as strings and as plain numbers, and both forms must be read: "2"
    // becomes 2, 3 stays 3. The key is spelled "postion" in the messages, so the spelling must
    // stay.
    auto made = boost::json::parse(
        R"({"cmd":"makeroom","result":"1","postion":"2","roominfo":{"owner":"u1","currentuser":3,"maximum":"4"}})");
    UIEvent::MakeRoom m(made);
    EXPECT_EQ(m.Position, 2);
    EXPECT_EQ(m.Owner, "u1");
    EXPECT_EQ(m.CurrentUser, 3);
    EXPECT_EQ(m.MaximumUser, 4);

    // Both keys are present with different values, 2 and 9, so the result shows which of them was
    // read.
    auto joined = boost::json::parse(R"({"postion":1,"roominfo":{"owner":"u2","current":2,"currentuser":9,"maximum":2}})");
    UIEvent::JoinRoom j(joined);
    EXPECT_EQ(j.CurrentUser, 2);  // the joined message counts in "current"
    EXPECT_EQ(j.Owner, "u2");

    // Without "roominfo" the constructor logs instead of throwing, and the position of 1 is still
    // kept.
    UIEvent::MakeRoom broken(boost::json::parse(R"({"postion":1})"));
    EXPECT_EQ(broken.Position, 1);
    EXPECT_TRUE(log.Contains("MakeRoomRefresh Parsing Error : "));
    UIEvent::JoinRoom brokenJoin(boost::json::parse("[]"));
    EXPECT_TRUE(log.Contains("JoinRoom Parsing Error : "));

    UIEvent::LeaveRoom left(boost::json::parse(R"({"userid":"u3","owner":"u1"})"));
    EXPECT_EQ(left.UID, "u3");
    EXPECT_EQ(left.Owner, "u1");
}

}  // namespace
