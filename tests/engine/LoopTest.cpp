/*
 * Runs frames by hand and records in one ordered list what ran, so a test can compare a whole
 * frame's sequence at once. A component, a coroutine and plain loop systems all append to the list
 * owned by the fixture. The component reaches it through a file-level pointer that is set before
 * each test body and cleared after it. Further tests drive the real-time loop until something
 * stops it and compare scaled with unscaled time.
 */
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Loop.h"
#include "engine/time/TestEngine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string>* g_Order = nullptr;

class Stepper : public Component {
protected:
    void Update() override { g_Order->push_back("update"); }
    void LateUpdate() override { g_Order->push_back("late"); }
};

Routine Waiter(std::vector<std::string>* out) {
    for (;;) {
        co_await NextFrame();
        out->push_back("routine");
        co_await WaitForEndOfFrame();
        out->push_back("end-of-frame");
    }
}

struct LoopTest : ::testing::Test {
    TestEngine engine;
    std::vector<std::string> order;
    void SetUp() override { g_Order = &order; }
    void TearDown() override { g_Order = nullptr; }
};

}  // namespace

TEST_F(LoopTest, PhasesRunInFrameOrder) {
    auto* s = GameObject::Create("s")->AddComponent<Stepper>();
    s->StartCoroutine(Waiter(&order));
    // Registered in reverse of frame order, so the expected sequence can come from the phases
    // alone and not from the order of registration.
    for (LoopPhase p : {LoopPhase::EndOfFrame, LoopPhase::Draw, LoopPhase::LateUpdate, LoopPhase::Update, LoopPhase::Input}) {
        // Indexed by the numeric value of the phase, so the enumerators must run from Input at 0
        // to EndOfFrame at 4.
        static const char* names[] = {"input", "update-system", "late-system", "draw", "end-system"};
        Loop::AddSystem(p, [this, p] { order.push_back(names[static_cast<int>(p)]); });
    }
    // Destruction is deferred: the component still gets Update and LateUpdate in the coming frame,
    // and its coroutine still passes both waits.
    Destroy(s->gameObject());
    engine.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "update-system", "routine", "late", "late-system",
                                               "draw", "end-of-frame", "end-system"}));
    order.clear();
    engine.Frame();  // destroyed at the end of the first frame: only the systems remain
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update-system", "late-system", "draw", "end-system"}));
}

TEST_F(LoopTest, SystemsMayAddAndRemoveSystems) {
    Loop::SystemId second = 0;
    Loop::SystemId first = Loop::AddSystem(LoopPhase::Update, [&] {
        order.push_back("first");
        // Adding while the phase is being run must not disturb it; the new system first runs in
        // the next frame. The test on zero keeps it from being added twice.
        if (second == 0) second = Loop::AddSystem(LoopPhase::Update, [&] { order.push_back("second"); });
    });
    engine.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    Loop::RemoveSystem(first);
    engine.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(LoopTest, RealtimeDriverRunsUntilQuit) {
    int frames = 0;
    Loop::AddSystem(LoopPhase::Update, [&] {
        // The fifth frame asks to quit, and the code 3 becomes the return value of RunRealtime.
        if (++frames == 5) Loop::Quit(3);
    });
    EXPECT_EQ(Loop::RunRealtime(500), 3);
    EXPECT_EQ(frames, 5);
    EXPECT_GT(Time::unscaledTimeUs(), 0);
    EXPECT_LE(Time::unscaledDeltaTimeUs(), Time::MICROS_PER_SECOND / 4);
    // An outside flag stops it too (set before the call: no frame runs).
    TestEngine::ResetWorld();
    std::atomic<bool> stop{true};
    EXPECT_EQ(Loop::RunRealtime(500, &stop), 0);
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(LoopTest, TimeScaleScalesGameTime) {
    Time::SetTimeScale(0.5f);
    engine.Frames(4);
    // Four frames of 10 ms are 40000 us of real time; at half scale the game clock gets 20000.
    EXPECT_EQ(Time::timeUs(), 20000);
    EXPECT_EQ(Time::unscaledTimeUs(), 40000);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.005f);
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(engine.Advance(0.05), 5);  // a frozen game still advances the test by real time
    EXPECT_EQ(Time::timeUs(), 20000);
    Time::SetTimeScale(-1.0f);
    // A negative scale is held at zero, so game time cannot run backwards.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}
