#include "engine/log/Log.h"
#include "engine/routine/PollUntil.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Loop.h"
#include "engine/time/TestEngine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

using namespace Engine;

namespace {

// Adds no behaviour; it exists to own the coroutines under test.
class Host : public Component {};


struct RoutineTest : ::testing::Test {
    // Must stay above host: members are initialised in order, and the object is created in a world
    // that the engine has set up.
    TestEngine engine;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// The flag must outlive the coroutine, which keeps just the pointer in its frame.
Routine WaitThen(float seconds, bool* done) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

}  // namespace

// Each wait begun between frames, stepped to just before and just at its deadline (10 ms frames).
TEST_F(RoutineTest, WaitForSecondsWakesAtTheDeadline) {
    struct Case {
        float seconds;
        int framesBefore;  // frames that must not wake it
    };
    // At 10 ms a frame, 0.3 s is 30 frames, so 29 must not wake the wait and the next one must.
    // Waits of 0.01 s and 0 s both end in the first frame.
    for (Case c : {Case{0.3f, 29}, Case{1.6f, 159}, Case{0.01f, 0}, Case{0.0f, 0}}) {
        bool done = false;
        RoutineHandle h = host->StartCoroutine(WaitThen(c.seconds, &done));
        EXPECT_FALSE(done) << c.seconds;  // even a zero wait suspends
        engine.Frames(c.framesBefore);
        EXPECT_FALSE(done) << c.seconds;
        EXPECT_TRUE(h.IsRunning());
        engine.Frame();
        EXPECT_TRUE(done) << c.seconds;
        EXPECT_FALSE(h.IsRunning());
    }
}

namespace {
Routine RecordWake(float seconds, std::int64_t* wokeIn) {
    co_await WaitForSeconds(seconds);
    *wokeIn = Time::frameCount();
}

// Starts RecordWake from its Update in frame `m_At`.
class LateStarter : public Component {
public:
    // Frame numbers are not negative, so -1 means that Update never starts the wait.
    std::int64_t m_At = -1;
    float m_Seconds = 0.0f;
    // Remains -1 until the coroutine resumes, which tells "not yet" apart from a real frame
    // number.
    std::int64_t m_WokeIn = -1;

protected:
    void Update() override {
        if (Time::frameCount() == m_At) StartCoroutine(RecordWake(m_Seconds, &m_WokeIn));
    }
};
}  // namespace

// Begun inside frame 5 (from Update, or at the end of the frame), a wait counts from that frame's
// time and resumes in a later frame, never in the frame it began in.
TEST_F(RoutineTest, WaitForSecondsBegunInsideAFrame) {
    struct Case {
        float seconds;
        std::int64_t wakesIn;
    };
    for (bool fromEndOfFrame : {false, true}) {
        // Counted from frame 5: 0.3 s is 30 frames and ends in frame 35, 1.6 s ends in frame 165.
        // A zero wait still moves on to frame 6.
        for (Case c : {Case{0.0f, 6}, Case{0.01f, 6}, Case{0.3f, 35}, Case{1.6f, 165}}) {
            // Puts the frame count back to zero, so each case can name absolute frames.
            TestEngine::ResetWorld();
            auto* starter = GameObject::Create("starter")->AddComponent<LateStarter>();
            starter->m_Seconds = c.seconds;
            if (fromEndOfFrame) {
                // This system runs after the components' updates, so the wait begins at the very
                // end of frame 5.
                Loop::AddSystem(LoopPhase::EndOfFrame, [starter, c] {
                    if (Time::frameCount() == 5) starter->StartCoroutine(RecordWake(c.seconds, &starter->m_WokeIn));
                });
            } else {
                starter->m_At = 5;
            }
            const std::string what = std::to_string(c.seconds) + (fromEndOfFrame ? " from the end of frame" : " from Update");
            // Stops one frame short of the expected wake-up, so waking early fails as well as
            // waking late.
            engine.Frames(static_cast<int>(c.wakesIn) - 1);
            EXPECT_EQ(starter->m_WokeIn, -1) << what;
            engine.Frame();
            EXPECT_EQ(starter->m_WokeIn, c.wakesIn) << what;
        }
    }
}

TEST_F(RoutineTest, TimeScaleFreezesGameWaitsNotRealtime) {
    bool game = false, real = false;
    host->StartCoroutine(WaitThen(0.1f, &game));
    // The flag is passed as a parameter and not captured. The lambda object is gone after this
    // statement, and a resumed coroutine would read its captures from dead memory, while
    // parameters are copied into the coroutine frame.
    host->StartCoroutine([](bool* flag) -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        *flag = true;
    }(&real));
    Time::SetTimeScale(0.0f);
    // Ten frames are 0.1 s of real time, enough for the real-time wait, while the game clock has
    // not moved.
    engine.Frames(10);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Time::SetTimeScale(1.0f);
    // The frozen frames did not count: nine frames give 0.09 s of game time, and the tenth
    // completes the 0.1 s.
    engine.Frames(9);
    EXPECT_FALSE(game);
    engine.Frame();
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, FrameWaitsAndOrderWithinTheFrame) {
    std::vector<std::string> log;
    int sys = Loop::AddSystem(LoopPhase::Draw, [&] { log.push_back("draw"); });
    host->StartCoroutine([](std::vector<std::string>* out) -> Routine {
        out->push_back("start");
        co_await NextFrame();
        out->push_back("next:" + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame();
        out->push_back("end:" + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame();
        out->push_back("end:" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        out->push_back("next:" + std::to_string(Time::frameCount()));
    }(&log));
    // Starting runs the body up to its first wait, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    engine.Frames(3);
    // The system writes to a local list, so it is removed before that list goes out of scope.
    Loop::RemoveSystem(sys);
    // Frame 1: resumed after Update, end of frame after drawing; the second end-of-frame wait,
    // begun at the end of frame 1, is the end of frame 2.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "next:1", "draw", "end:1", "draw", "end:2", "next:3", "draw"}));
}

TEST_F(RoutineTest, WaitUntilAndWhile) {
    bool flag = false;
    int step = 0;
    host->StartCoroutine([](bool* f, int* s) -> Routine {
        co_await WaitUntil([] { return true; });  // already true: no wait
        *s = 1;
        co_await WaitUntil([f] { return *f; });
        *s = 2;
        // The flag is still true when this wait begins, so the step stays at 2 until the flag is
        // cleared.
        co_await WaitWhile([f] { return *f; });
        *s = 3;
    }(&flag, &step));
    // The condition that was already true did not suspend, so step 1 is reached inside
    // StartCoroutine.
    EXPECT_EQ(step, 1);
    engine.Frames(5);
    EXPECT_EQ(step, 1);
    flag = true;
    engine.Frame();
    EXPECT_EQ(step, 2);
    engine.Frames(3);
    EXPECT_EQ(step, 2);
    flag = false;
    engine.Frame();
    EXPECT_EQ(step, 3);
}

TEST_F(RoutineTest, NestedRoutinesRunToCompletion) {
    std::vector<int> order;
    auto inner = [](std::vector<int>* o) -> Routine {
        o->push_back(2);
        co_await WaitForSeconds(0.05f);
        o->push_back(3);
    };
    // The inner lambda is taken by value, so a copy lives in the outer coroutine's frame for as
    // long as it is needed.
    host->StartCoroutine([](std::vector<int>* o, decltype(inner) in) -> Routine {
        o->push_back(1);
        co_await in(o);
        o->push_back(4);
        co_await in(o);
        o->push_back(5);
    }(&order, inner));
    // Awaiting a routine starts it immediately, hence the 2 before any frame has run.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    engine.Advance(0.05);
    // One frame carries the whole chain: the inner routine ends with 3, the outer one resumes with
    // 4, and the second inner call starts with 2.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 2}));
    engine.Advance(0.05);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 2, 3, 5}));
}

TEST_F(RoutineTest, StoppedByDestroyDeactivateDisableAndHandle) {
    struct Probe {
        bool resumed = false;
        bool frameDestroyed = false;
    };
    // Lives in the coroutine's frame, so its destructor shows that a stopped coroutine is
    // destroyed and its locals are cleaned up, not merely left unresumed.
    struct Guard {
        Probe* p;
        ~Guard() { p->frameDestroyed = true; }
    };
    auto body = [](Probe* p) -> Routine {
        Guard g{p};
        co_await WaitForSeconds(0.1f);
        p->resumed = true;
    };
    using Stopper = std::function<void(Host*, RoutineHandle&)>;
    // Each entry is one way to end a coroutine, and all must give the same result. Stoppers take
    // both the component and the handle, and use whichever they need.
    const std::pair<const char*, Stopper> cases[] = {
        {"destroy", [](Host* h, RoutineHandle&) { Destroy(h->gameObject()); }},
        {"destroy component", [](Host* h, RoutineHandle&) { Destroy(h); }},
        {"deactivate", [](Host* h, RoutineHandle&) { h->gameObject()->SetActive(false); }},
        {"deactivate parent", [](Host* h, RoutineHandle&) { h->transform()->parent()->gameObject()->SetActive(false); }},
        {"disable", [](Host* h, RoutineHandle&) { h->SetEnabled(false); }},
        {"handle", [](Host*, RoutineHandle& r) { r.Stop(); }},
        {"stop all", [](Host* h, RoutineHandle&) { h->StopAllCoroutines(); }},
    };
    for (const auto& [name, stop] : cases) {
        // The extra parent is there for the case that deactivates an ancestor instead of the owner
        // itself.
        GameObject* parent = GameObject::Create("parent");
        Host* h = GameObject::Create("h", parent)->AddComponent<Host>();
        Probe probe;
        RoutineHandle handle = h->StartCoroutine(body(&probe));
        // Three frames are 0.03 s, so the 0.1 s wait is still pending when the stopper acts.
        engine.Frames(3);
        stop(h, handle);
        // Goes well past the deadline, so a wait that was still scheduled would have resumed.
        engine.Advance(0.2);
        EXPECT_FALSE(probe.resumed) << name;
        EXPECT_TRUE(probe.frameDestroyed) << name;
        EXPECT_FALSE(handle.IsRunning()) << name;
        DestroyImmediate(parent);
    }
    // After all the cases the scheduler must hold no leftover entries.
    EXPECT_EQ(RoutineScheduler::Count(), 0);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnerAndStopItself) {
    bool after = false;
    host->StartCoroutine([](Host* h, bool* a) -> Routine {
        co_await NextFrame();
        // The body is running at this moment, so it continues to its next wait and ends there.
        h->StopAllCoroutines();  // stops this very routine: it must not resume again
        co_await NextFrame();
        *a = true;
    }(host, &after));
    engine.Frames(3);
    EXPECT_FALSE(after);

    // Turns false once the object is destroyed, so it can be tested when the raw pointer no longer
    // may be used.
    Ref<GameObject> obj(host->gameObject());
    host->StartCoroutine([](Host* h) -> Routine {
        co_await NextFrame();
        // Destruction is deferred, so the coroutine can still reach its next wait.
        Destroy(h->gameObject());
        co_await NextFrame();
        ADD_FAILURE() << "resumed after its owner was destroyed";
    }(host));
    engine.Frames(3);
    EXPECT_FALSE(obj);
}

TEST_F(RoutineTest, InactiveOwnerCannotStart) {
    host->SetEnabled(false);
    LogCapture log;
    bool ran = false;
    // The body has no wait, so it would set the flag at once if it were started. Calling the
    // lambda just creates the routine; a disabled owner then refuses to run it.
    RoutineHandle h = host->StartCoroutine([](bool* r) -> Routine {
        *r = true;
        // Makes this lambda a coroutine; without a co_ keyword it would be an ordinary function
        // with no Routine to return.
        co_return;
    }(&ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains("not active"));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    LogCapture log;
    RoutineHandle h = host->StartCoroutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }());
    // The exception is caught inside the frame and does not reach the caller.
    engine.Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains("boom"));
}

namespace {
class FakeDownload : public AsyncOperation {};
}  // namespace

TEST_F(RoutineTest, AwaitsAsyncOperationFromAnotherThread) {
    auto op = std::make_shared<FakeDownload>();
    bool done = false;
    // The shared pointer is taken by value, so the coroutine keeps the operation alive while it
    // waits.
    host->StartCoroutine([](std::shared_ptr<FakeDownload> o, bool* d) -> Routine {
        co_await o;
        *d = true;
    }(op, &done));
    engine.Frames(3);
    EXPECT_FALSE(done);
    std::thread worker([op] {
        op->SetProgress(0.5f);
        op->SetDone();
    });
    // Joining first guarantees that the operation is done before the next frame, whatever the
    // thread timing.
    worker.join();
    // SetDone raises the progress to 1, although the worker last reported 0.5.
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    engine.Frame();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitsAddUpExactly) {
    // Eight frames of 0.1 s are exactly 0.8 s of game time.
    engine.SetDt(0.1);
    engine.Frames(8);
    EXPECT_EQ(Time::timeUs(), 800000);
    // Exact comparison works because time is counted in whole microseconds; adding 0.1 eight times
    // as doubles gives slightly less than 0.8.
    EXPECT_EQ(Time::time(), 0.8);
    EXPECT_EQ(Time::frameCount(), 8);
    // In doubles 0.3 / 0.1 is slightly below 3, so plain truncation would run two frames.
    EXPECT_EQ(engine.Advance(0.3), 3);
}

namespace {
// The end time is written after the last wait, so the caller's initial -1 means still waiting.
Routine WaitMany(int count, float seconds, std::int64_t* endUs) {
    for (int i = 0; i < count; ++i) co_await WaitForSeconds(seconds);
    *endUs = Time::timeUs();
}
}  // namespace

// Back-to-back waits add up to their sum, ending within one frame of it, whatever the frame length:
// a loading bar of 103 steps of 0.05 s at 60 frames per second takes 5.15 s, not 6.2 s.
TEST_F(RoutineTest, BackToBackWaitsAddUpToTheirSumWithinOneFrame) {
    struct Case {
        double dt;
        float seconds;
        int count;
    };
    // At 16.666 ms three frames make 49.998 ms, just short of 0.05 s. Waits counted from each
    // wake-up would take four frames every time, and that loss would grow with the count.
    for (Case c : {Case{0.016666, 0.05f, 103}, Case{1.0 / 60.0, 0.05f, 103}, Case{1.0 / 30.0, 0.05f, 103},
                   Case{0.01, 0.05f, 103}, Case{0.016666, 1.0f, 300}, Case{1.0 / 144.0, 0.3f, 17},
                   Case{0.0123, 0.04f, 250}}) {
        TestEngine::ResetWorld();
        engine.SetDt(c.dt);
        auto* owner = GameObject::Create("owner")->AddComponent<Host>();
        std::int64_t endUs = -1;
        owner->StartCoroutine(WaitMany(c.count, c.seconds, &endUs));
        // The extra second lets a late sequence finish, so the failure shows how late it was.
        engine.Advance(c.count * c.seconds + 1.0);
        // The step is converted before multiplying, because each wait is rounded to whole
        // microseconds: 103 times 50000 is 5150000.
        const std::int64_t sum = c.count * Time::SecondsToUs(c.seconds);
        const std::string what = std::to_string(c.count) + " x " + std::to_string(c.seconds) + " s at dt " + std::to_string(c.dt);
        // Stops here if the sequence never ended, since the difference below would mean nothing
        // with -1.
        ASSERT_GE(endUs, sum) << what;
        EXPECT_LT(endUs - sum, Time::SecondsToUs(c.dt)) << what;
    }
}

// A wait that ended late because its frame was held up does not make the next ones hurry.
TEST_F(RoutineTest, AHeldUpFrameDoesNotShortenTheNextWait) {
    std::int64_t endUs = -1;
    host->StartCoroutine(WaitMany(2, 0.05f, &endUs));
    engine.Frames(4);
    // The first wait is due at 0.05 s, but after 40 ms this frame jumps to 1.04 s, so it ends 0.99
    // s late.
    engine.SetDt(1.0);  // one frame of a whole second ends the first wait
    engine.Frame();
    engine.SetDt(0.01);
    const std::int64_t lateEnd = Time::timeUs();
    // Counted from its original schedule, the second wait would be long overdue and end in the
    // first of these frames. It counts from the late wake-up instead and needs its full five
    // frames.
    engine.Frames(4);
    EXPECT_EQ(endUs, -1);
    engine.Frame();
    // That is 1040000 + 50000 = 1090000 us.
    EXPECT_EQ(endUs, lateEnd + 50000);
}

namespace {
// PollUntil takes only predicates without a destructor: those are safe in a co_await expression.
template <typename F>
concept Pollable = requires(F f) { PollUntil(f); };
struct HoldsAPointer {
    const int* value;
    bool operator()() const { return *value > 0; }
};
struct HoldsASharedPtr {
    std::shared_ptr<int> value;
    bool operator()() const { return *value > 0; }
};
static_assert(Pollable<HoldsAPointer>);
static_assert(!Pollable<HoldsASharedPtr>);
static_assert(!Pollable<std::function<bool()>>);

// A condition that turns true at its n-th reading.
struct TrueFrom {
    int n;
    int* readings;
    bool operator()() const { return ++*readings >= n; }
};

Routine PollingLoop(TrueFrom done, std::int64_t* wokeIn) {
    while (!done()) co_await NextFrame();
    *wokeIn = Time::frameCount();
}

Routine Polled(TrueFrom done, std::int64_t* wokeIn) {
    co_await PollUntil(done);
    *wokeIn = Time::frameCount();
}

// Starts both forms from its Update in frame 5, before the routine pass of that frame.
class PollStarter : public Component {
public:
    int m_TrueFrom = 1;
    int m_LoopReadings = 0, m_PollReadings = 0;
    std::int64_t m_LoopWoke = -1, m_PollWoke = -1;

protected:
    void Update() override {
        if (Time::frameCount() != 5) return;
        StartCoroutine(PollingLoop(TrueFrom{m_TrueFrom, &m_LoopReadings}, &m_LoopWoke));
        StartCoroutine(Polled(TrueFrom{m_TrueFrom, &m_PollReadings}, &m_PollWoke));
    }
};
}  // namespace

// PollUntil wakes in the frame the polling loop it replaces wakes in, reading its condition as
// often: at once, then once in each later frame (never again in the frame it began in).
TEST_F(RoutineTest, PollUntilWakesWhenThePollingLoopWould) {
    struct Case {
        int trueFrom;
        std::int64_t wokeIn;
    };
    for (Case c : {Case{1, 5}, Case{2, 6}, Case{4, 8}}) {
        TestEngine::ResetWorld();
        auto* starter = GameObject::Create("starter")->AddComponent<PollStarter>();
        starter->m_TrueFrom = c.trueFrom;
        engine.Frames(12);
        EXPECT_EQ(starter->m_LoopWoke, c.wokeIn) << c.trueFrom;
        EXPECT_EQ(starter->m_PollWoke, c.wokeIn) << c.trueFrom;
        EXPECT_EQ(starter->m_PollReadings, c.trueFrom);
        EXPECT_EQ(starter->m_LoopReadings, c.trueFrom);
    }
}

// A stopped routine's condition is never read again: it may refer to the routine's own locals.
TEST_F(RoutineTest, PollUntilOfAStoppedRoutineIsNotReadAgain) {
    int readings = 0;
    RoutineHandle h = host->StartCoroutine([](int* r) -> Routine {
        const auto owned = std::make_shared<int>(0);
        co_await PollUntil([&owned, r] {
            ++*r;
            return *owned > 0;
        });
        ADD_FAILURE() << "woke without its condition";
    }(&readings));
    engine.Frames(3);
    EXPECT_EQ(readings, 4);  // at once, then frames 1 to 3
    h.Stop();
    engine.Frames(3);
    EXPECT_EQ(readings, 4);
    EXPECT_EQ(RoutineScheduler::Count(), 0);
}
