/*
 * Checks tweens, clip playback, the animator, particles and a coroutine wait against game time
 * that moves on as the tests call Advance, Frame or Frames. A frame is 10 ms, so arrival times are
 * compared exactly instead of within a tolerance. The fixture supplies one object with a sink on
 * it: events arrive there as messages and are stored with their time, while completion callbacks
 * write to locals of the test. Mover and Swapper act from inside a frame or an event, which covers
 * changes made while a player is being stepped.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenMove.h"
#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/anim/WaitForAnimation.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestEngine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Receives animation events with the game time they arrived at.
class EventSink : public Component {
public:
    // One entry per message in order of arrival, such as "OnHalf(h)@50" for an event with argument
    // h at 0.5 s.
    std::vector<std::string> m_Events;

protected:
    void OnMessage(const std::string& message, const std::string& arg) override {
        // Microseconds divided by 10000 give hundredths of a second, which at 10 ms a frame is
        // also the number of frames since time zero.
        m_Events.push_back(message + "(" + arg + ")@" + std::to_string(Time::timeUs() / 10000));
    }
};

// Members are initialised in the order they are declared, so the engine has to stay first: the
// object and its sink are created while it is already running.
struct AnimTest : ::testing::Test {
    TestEngine engine;
    GameObject* go = GameObject::Create("model");
    EventSink* sink = go->AddComponent<EventSink>();
};

// The clip has no curves and no events, so it does nothing but take up time until a test adds
// some.
AnimationClip MakeClip(std::string name, float length, WrapMode wrap) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.wrapMode = wrap;
    return c;
}

}  // namespace

TEST_F(AnimTest, TweenMoveFinishesOnTimeWithCallback) {
    go->transform()->SetPosition({0, 0, 0});
    int calls = 0;
    std::int64_t finishedAt = -1;
    TweenMove::MoveTo(go, {10, 0, 0}, 0.5f, Ease::EaseOutQuad, [&] {
        ++calls;
        finishedAt = Time::timeUs();
    });
    // With a quadratic ease out, half the time gives 1 - 0.5 * 0.5 = 0.75 of the way, so x is
    // about 7.5 and well inside the two bounds.
    engine.Advance(0.25);
    float x = go->transform()->position().x;
    EXPECT_GT(x, 5.0f);  // ease out: past half way at half time
    EXPECT_LT(x, 10.0f);
    EXPECT_TRUE(TweenMove::IsMoving(go));
    // This brings the time to 0.49 s, one frame before the end, where the callback must not have
    // run yet.
    engine.Advance(0.24);
    EXPECT_EQ(calls, 0);
    engine.Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finishedAt, 500000);
    // An exact comparison: the last step has to put the object on the target itself, not on an
    // interpolated value close to it.
    EXPECT_EQ(go->transform()->position(), Vector3(10, 0, 0));
    EXPECT_FALSE(TweenMove::IsMoving(go));
    // Half a second more shows that a finished move does not call back again.
    engine.Advance(0.5);
    EXPECT_EQ(calls, 1);
}

// A walk: each step's completion callback starts the next step on the same tween (replacing the
// callback that is running) and then still uses its own captures.
TEST_F(AnimTest, MoveToChainedFromItsOwnCallback) {
    std::vector<std::int64_t> arrivals;
    std::function<void(int)> step = [&](int tile) {
        // Each step makes its own path, and the callback's copy of the shared pointer keeps it
        // alive. If replacing the callback destroyed the running one, the size check below would
        // read freed memory.
        auto path = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}, {2, 0, 1}});
        // Ends the chain: the callback of tile 2 calls step(3), which returns without starting a
        // move.
        if (tile == static_cast<int>(path->size())) return;
        TweenMove::MoveTo(go, (*path)[static_cast<size_t>(tile)], 0.1f, Ease::Linear, [&step, &arrivals, path, tile] {
            // This comes before the other two statements on purpose. The nested MoveTo replaces
            // the callback while it is still running, and the lines after it then use arrivals,
            // path and tile.
            step(tile + 1);
            arrivals.push_back(Time::timeUs());
            EXPECT_EQ(path->size(), 3u) << tile;  // the captures outlive the replaced callback
        });
    };
    go->transform()->SetPosition({0, 0, 0});
    step(0);
    engine.Advance(0.5);
    // Each move starts in the frame in which the one before it ended, so three moves of 0.1 s
    // arrive at 0.1, 0.2 and 0.3 s and no frame is lost between them.
    EXPECT_EQ(arrivals, (std::vector<std::int64_t>{100000, 200000, 300000}));
    EXPECT_EQ(go->transform()->position(), Vector3(2, 0, 1));
}

namespace {
// Starts a move from its Update in the second frame: the move counts from that frame's time.
class Mover : public Component {
public:
    // The value -1 means not yet. Once set, the start time also keeps Update from starting a
    // second move.
    std::int64_t m_StartedAt = -1;
    std::int64_t m_DoneAt = -1;

protected:
    void Update() override {
        if (m_StartedAt >= 0 || Time::frameCount() < 2) return;
        m_StartedAt = Time::timeUs();
        TweenMove::MoveTo(gameObject(), {0, 1, 0}, 0.3f, Ease::Linear, [this] { m_DoneAt = Time::timeUs(); });
    }
};
}  // namespace

TEST_F(AnimTest, TweenStartedInsideAFrameLastsItsDuration) {
    auto* mover = go->AddComponent<Mover>();
    engine.Advance(1.0);
    ASSERT_GE(mover->m_StartedAt, 0);
    // The full 0.3 s, counted from the time of the frame whose Update made the call. Neither that
    // frame's own step nor an extra one may be counted.
    EXPECT_EQ(mover->m_DoneAt - mover->m_StartedAt, 300000);
    // A second move replaces the first without calling the first callback.
    bool first = false, second = false;
    TweenMove::MoveTo(go, {5, 0, 0}, 0.2f, Ease::Linear, [&] { first = true; });
    engine.Advance(0.1);
    TweenMove::MoveTo(go, {0, 0, 5}, 0.2f, Ease::Linear, [&] { second = true; });
    // The first move would have ended 0.1 s into this stretch, so its callback had time to fire if
    // replacing had not dropped it.
    engine.Advance(0.2);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(Vector3::Near(go->transform()->position(), {0, 0, 5}));
}

TEST_F(AnimTest, TweenersDelayReverseAndReset) {
    auto* tp = TweenPosition::Begin(go, 0.2f, {0, 2, 0});
    // The delay is set after Begin, so the tween is put back to its beginning to have the delay
    // count in full.
    tp->delay = 0.1f;
    tp->ResetToBeginning();
    int finished = 0;
    tp->onFinished = [&] { ++finished; };
    // Exactly the delay has passed, so the position has not moved.
    engine.Advance(0.1);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
    // Now 0.1 s of the 0.2 s are done, which puts y halfway to 2.
    engine.Advance(0.1);
    EXPECT_TRUE(Vector3::Near(go->transform()->localPosition(), {0, 1, 0}));
    engine.Advance(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tp->isPlaying());
    tp->PlayReverse();
    engine.Advance(0.2);  // the delay was spent already
    // The callback runs at the end of the reverse direction too, so the count goes up by one for
    // each run.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));

    auto* ts = TweenScale::Begin(go, 0.1f, {3, 3, 3});
    ts->style = TweenStyle::PingPong;
    engine.Advance(0.1);
    EXPECT_TRUE(Vector3::Near(go->transform()->localScale(), {3, 3, 3}));
    // After the far end at 0.1 s the scale turns back: half of the way from 3 to 1 gives 2.
    engine.Advance(0.05);
    EXPECT_TRUE(Vector3::Near(go->transform()->localScale(), {2, 2, 2}));
    EXPECT_TRUE(ts->isPlaying());
    // While the tween is disabled no frame can move it, so the scales below come from the direct
    // calls alone.
    ts->SetEnabled(false);
    ts->ResetToBeginning();
    // Ping-pong was on its way back: the beginning of that direction is the far end.
    EXPECT_FALSE(ts->forward());
    EXPECT_TRUE(Vector3::Near(go->transform()->localScale(), {3, 3, 3}));
    ts->PlayForward();
    // With the direction forward again, the same reset goes to the near end, scale 1.
    ts->ResetToBeginning();
    EXPECT_TRUE(Vector3::Near(go->transform()->localScale(), {1, 1, 1}));
}

TEST_F(AnimTest, AnimationEventsArriveAtTheirTime) {
    auto* anim = go->AddComponent<Animation>();
    AnimationClip clip = MakeClip("Throw", 1.0f, WrapMode::Once);
    clip.position = {{0.0f, {0, 0, 0}}, {1.0f, {0, 10, 0}}};
    // The events are listed out of time order on purpose; they must be delivered by time, at 0,
    // 0.5 and 1.
    clip.events = {{0.5f, "OnHalf", "h"}, {0.0f, "OnBegin", ""}, {1.0f, "OnEnd", "e"}};
    anim->AddClip(clip);
    std::string finishedClip;
    anim->onFinished = [&](const std::string& n) { finishedClip = n; };
    ASSERT_TRUE(anim->Play("Throw"));
    EXPECT_TRUE(anim->IsPlaying("Throw"));
    engine.Advance(0.49);
    // The event at time 0 arrives in the first frame after Play and not from inside the call,
    // hence @1.
    EXPECT_EQ(sink->m_Events, (std::vector<std::string>{"OnBegin()@1"}));
    // The curve rises 10 in one second, so 0.49 s gives 4.9.
    EXPECT_TRUE(Vector3::Near(go->transform()->localPosition(), {0, 4.9f, 0}, 1e-3f));
    engine.Frame();
    EXPECT_EQ(sink->m_Events.back(), "OnHalf(h)@50");
    engine.Advance(0.49);
    EXPECT_TRUE(anim->isPlaying());
    engine.Frame();
    // An event that sits on the clip's very end is still delivered, in the same frame in which a
    // Once clip finishes.
    EXPECT_EQ(sink->m_Events.back(), "OnEnd(e)@100");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(finishedClip, "Throw");
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 10, 0));
    // Each event came exactly once, also those on the two ends of the clip.
    EXPECT_EQ(sink->m_Events.size(), 3u);
    EXPECT_FALSE(anim->Play("Missing"));
}

TEST_F(AnimTest, LoopingAndClampedClips) {
    auto* anim = go->AddComponent<Animation>();
    AnimationClip loop = MakeClip("Spin", 0.2f, WrapMode::Loop);
    loop.events = {{0.1f, "Tick", ""}};
    anim->AddClip(loop);
    anim->AddClip(MakeClip("Hold", 0.1f, WrapMode::ClampForever));
    anim->Play("Spin");
    engine.Advance(0.65);
    // Ticks fall at 0.1 s into each cycle of 0.2 s, so at 0.1, 0.3 and 0.5 s. The next one would
    // be at 0.7 s, after this stretch.
    EXPECT_EQ(sink->m_Events, (std::vector<std::string>{"Tick()@10", "Tick()@30", "Tick()@50"}));
    AnimationState* state = anim->GetState("Spin");
    ASSERT_NE(state, nullptr);
    // Local time is the time within the cycle: 0.65 less three full cycles of 0.2 leaves 0.05.
    EXPECT_NEAR(state->localTime(), 0.05f, 1e-4f);
    state->speed = 2.0f;
    engine.Advance(0.05);  // clip time 0.05 -> 0.15 in steps of 0.02: the event at 0.1 in the third
    EXPECT_EQ(sink->m_Events.back(), "Tick()@68");
    anim->Play("Hold");
    // Starting another clip ends the one that was playing.
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    engine.Advance(1.0);
    EXPECT_TRUE(anim->IsPlaying("Hold"));  // clamped forever keeps playing
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

// A loop passes its start again on every cycle; a negative speed plays a clip backwards from its
// end, events in reverse order, a Once clip finishing at its start.
TEST_F(AnimTest, LoopStartsAgainAndClipsPlayBackwards) {
    auto* anim = go->AddComponent<Animation>();
    AnimationClip spin = MakeClip("Spin", 0.2f, WrapMode::Loop);
    spin.events = {{0.0f, "Start", ""}, {0.1f, "Tick", ""}};
    anim->AddClip(spin);
    anim->Play("Spin");
    engine.Advance(0.45);
    // The event at 0 comes in the first frame and then at each wrap, at 0.2 and 0.4 s. In frame 20
    // it belongs to the new cycle, although the old one ends at the same moment.
    EXPECT_EQ(sink->m_Events, (std::vector<std::string>{"Start()@1", "Tick()@10", "Start()@20", "Tick()@30", "Start()@40"}));

    AnimationClip rise = MakeClip("Rise", 0.3f, WrapMode::Once);
    rise.position = {{0.0f, {0, 0, 0}}, {0.3f, {0, 3, 0}}};
    rise.events = {{0.0f, "Bottom", ""}, {0.1f, "Low", ""}, {0.3f, "Top", ""}};
    anim->AddClip(rise);
    AnimationState* state = anim->GetState("Rise");
    ASSERT_NE(state, nullptr);
    // The speed is set before Play, since the sign decides at which end the clip starts.
    state->speed = -1.0f;
    std::string finished;
    anim->onFinished = [&](const std::string& n) { finished = n; };
    sink->m_Events.clear();
    // Time has already moved on in this test, so the expected frames below are counted from this
    // one.
    const std::int64_t start = Time::timeUs() / 10000;
    ASSERT_TRUE(anim->Play("Rise"));
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 3, 0));  // posed at its end at once
    engine.Advance(0.15);
    // Half of the 0.3 s has been played backwards from y = 3, which leaves 1.5.
    EXPECT_TRUE(Vector3::Near(go->transform()->localPosition(), {0, 1.5f, 0}, 1e-3f));
    // This makes 0.29 s, one frame before the clip reaches its start.
    engine.Advance(0.14);
    EXPECT_TRUE(anim->IsPlaying("Rise"));
    engine.Frame();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(finished, "Rise");
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
    auto at = [start](const char* name, std::int64_t frames) { return std::string(name) + "()@" + std::to_string(start + frames); };
    // Backwards, an event comes after the length less its own time. Top, at 0.3, comes in the
    // first frame; Low, at 0.1, after 0.2 s, which is 20 frames; and Bottom, at 0, after 30.
    EXPECT_EQ(sink->m_Events, (std::vector<std::string>{at("Top", 1), at("Low", 20), at("Bottom", 30)}));

    // Backwards in a loop: the end is passed again on every cycle.
    AnimationClip back = MakeClip("Back", 0.2f, WrapMode::Loop);
    back.events = {{0.05f, "Quarter", ""}, {0.2f, "End", ""}};
    anim->AddClip(back);
    anim->GetState("Back")->speed = -1.0f;
    sink->m_Events.clear();
    const std::int64_t loopStart = Time::timeUs() / 10000;
    anim->Play("Back");
    engine.Advance(0.4);
    auto lat = [loopStart](const char* name, std::int64_t frames) { return std::string(name) + "()@" + std::to_string(loopStart + frames); };
    // Quarter sits at 0.05, so going back from 0.2 takes 0.15 s or 15 frames. The wrap at frame 20
    // passes End again, and the second cycle repeats this 20 frames later.
    EXPECT_EQ(sink->m_Events, (std::vector<std::string>{lat("End", 1), lat("Quarter", 15), lat("End", 20),
                                                        lat("Quarter", 35), lat("End", 40)}));
    // After two full cycles the local time reads 0 and not 0.2, although End has just been
    // delivered for the next cycle.
    EXPECT_NEAR(anim->GetState("Back")->localTime(), 0.0f, 1e-4f);
}

TEST_F(AnimTest, PlayAutomaticallyOnEnable) {
    GameObject* other = GameObject::Create("auto");
    // The object is inactive while the clip is added, so that activating it is what starts
    // playback.
    other->SetActive(false);
    auto* anim = other->AddComponent<Animation>();
    anim->AddClip(MakeClip("Idle", 1.0f, WrapMode::Loop));
    EXPECT_FALSE(anim->isPlaying());
    other->SetActive(true);
    // Play was not called: enabling the component starts the one clip it has.
    EXPECT_TRUE(anim->IsPlaying("Idle"));
}

TEST_F(AnimTest, AnimatorTransitionsOnParameters) {
    auto* animator = go->AddComponent<Animator>();
    std::vector<std::string> entered;
    animator->onStateEnter = [&](const std::string& s) { entered.push_back(s); };
    AnimatorStateInfo idle{"Idle", MakeClip("Idle", 1.0f, WrapMode::Loop), 1.0f};
    AnimatorStateInfo roll{"Roll", MakeClip("Roll", 0.3f, WrapMode::Once), 1.0f};
    roll.clip.events = {{0.3f, "OnRollEnd", "r"}};
    AnimatorStateInfo done{"Done", MakeClip("Done", 1.0f, WrapMode::Once), 1.0f};
    animator->AddState(idle);
    animator->AddState(roll);
    animator->AddState(done);
    // Taken as soon as Dice equals 1. The false means that it does not wait for the Idle clip,
    // which would otherwise loop on.
    animator->AddTransition({"Idle", "Roll", {{"Dice", AnimatorCondition::Mode::Equals, 1}}, false, 1.0f});
    // There are no conditions, and the true makes it wait for the end of the Roll clip, so Roll
    // leads on to Done by itself after 0.3 s.
    animator->AddTransition({"Roll", "Done", {}, true, 1.0f});
    // An empty source name lets the transition start from whatever state is current; below it
    // leads from Done back to Idle.
    animator->AddTransition({"", "Idle", {{"Dice", AnimatorCondition::Mode::Less, 0}}, false, 1.0f});
    animator->Play("Idle");
    engine.Frames(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetInteger("Dice", 1);
    EXPECT_EQ(animator->GetInteger("Dice"), 1);
    EXPECT_EQ(animator->GetInteger("Unknown"), 0);
    // Setting the parameter does not change the state by itself; the transition is taken in the
    // next frame.
    engine.Frame();
    EXPECT_TRUE(animator->IsInState("Roll"));
    std::int64_t rollStart = Time::timeUs();
    engine.Advance(0.29);
    EXPECT_TRUE(animator->IsInState("Roll"));
    engine.Frame();
    EXPECT_TRUE(animator->IsInState("Done"));
    EXPECT_EQ(Time::timeUs() - rollStart, 300000);
    // Roll's last event lies on the clip's end, where the transition is due as well. It must still
    // be delivered, in the frame that enters Done.
    EXPECT_NE(std::find(sink->m_Events.begin(), sink->m_Events.end(), "OnRollEnd(r)@" + std::to_string(Time::timeUs() / 10000)),
              sink->m_Events.end());
    // The animator also sends a message of its own on leaving a state, in that same frame.
    EXPECT_NE(std::find(sink->m_Events.begin(), sink->m_Events.end(), "OnStateExit(Roll)@" + std::to_string(Time::timeUs() / 10000)),
              sink->m_Events.end());
    animator->SetInteger("Dice", -1);
    engine.Frame();
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Dice is still -1, so the transition from no particular state still matches while in Idle. It
    // must not enter Idle again, which would add entries to the list checked below.
    engine.Frames(3);
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Roll", "Done", "Idle"}));
}

// A trigger waits until a transition that tests it is taken, which consumes it.
TEST_F(AnimTest, AnimatorTriggersAreConsumedByTheirTransition) {
    // Holds the written form of a whole animator, which a second one reads below in place of being
    // built by hand.
    boost::json::object authored;
    {
        auto* source = GameObject::Create("source")->AddComponent<Animator>();
        source->AddState({"Idle", MakeClip("Idle", 1.0f, WrapMode::Loop), 1.0f});
        source->AddState({"Jump", MakeClip("Jump", 0.1f, WrapMode::Once), 1.0f});
        source->AddTransition({"Idle", "Jump", {{"Jump", AnimatorCondition::Mode::Trigger, 0}}, false, 1.0f});
        source->AddTransition({"Jump", "Idle", {}, true, 1.0f});
        source->Write(authored);
    }
    auto* animator = go->AddComponent<Animator>();
    animator->Read(authored);  // the trigger condition comes back from the document
    animator->Play("Idle");
    engine.Frame();
    animator->SetTrigger("Jump");
    engine.Frame();
    EXPECT_TRUE(animator->IsInState("Jump"));
    // Taking the transition uses the trigger up; otherwise the animator would jump again each time
    // it came back to Idle.
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    animator->SetTrigger("Jump");  // nothing out of Jump tests it: it stays set
    engine.Advance(0.1);
    // The frame that ends Jump only goes back to Idle. The waiting trigger is tested in the next
    // frame, so two transitions are not taken in one.
    EXPECT_TRUE(animator->IsInState("Idle"));
    engine.Frame();
    EXPECT_TRUE(animator->IsInState("Jump"));
    engine.Advance(0.1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Jump");
    // The trigger is withdrawn before a frame could test it, so the state stays Idle.
    animator->ResetTrigger("Jump");
    engine.Frames(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimTest, ParticleSystemEmitsForItsDuration) {
    GameObject* fx = GameObject::Create("fx");
    // The object stays inactive until the fields are set, since emission begins on activation and
    // would otherwise start with the default values.
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->duration = 0.5f;
    ps->startLifetime = 0.2f;
    ps->emissionRate = 100.0f;
    ps->burst = 3;
    fx->SetActive(true);  // plays on awake
    EXPECT_TRUE(ps->isPlaying());
    // The burst is there at once, before a frame has run.
    EXPECT_EQ(ps->particleCount(), 3);
    engine.Advance(0.1);
    EXPECT_GT(ps->particleCount(), 3);
    // The total is now 0.5 s, the whole duration, so no new particles are emitted.
    engine.Advance(0.4);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // the last ones are still alive
    // Particles live 0.2 s, so even those emitted last, at about 0.5 s, are gone at 0.7 s.
    engine.Advance(0.2);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->loop = true;
    ps->Play();
    // Four times the duration: a looping system still emits, and the number of live particles
    // stays within the limit.
    engine.Advance(2.0);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_LE(ps->particleCount(), ps->maxParticles);
    // With true, playback ends at once instead of running on until the last particles have died as
    // it did above.
    ps->Stop(true);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(AnimTest, RoutineWaitsForAnAnimation) {
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(MakeClip("Throw", 0.3f, WrapMode::Once));
    anim->Play("Throw");
    std::int64_t resumedAt = -1;
    // The lambda takes its pointers as parameters, which are copied into the coroutine's frame.
    // Captures would live in the temporary lambda object, which is gone by the time the routine
    // resumes.
    sink->StartCoroutine([](Animation* a, std::int64_t* at) -> Routine {
        co_await WaitForAnimation(a, "Throw");
        *at = Time::timeUs();
    }(anim, &resumedAt));
    engine.Advance(0.3);  // the clip ends in the LateUpdate of the frame at 0.3 s
    EXPECT_EQ(resumedAt, -1);
    engine.Frame();
    // One frame after the clip's end: the wait is tested before LateUpdate, so it sees the clip as
    // finished in the following frame.
    EXPECT_EQ(resumedAt, 310000);
}

namespace {
// On "Swap" replaces the playing clip and plays another one from inside the event.
class Swapper : public Component {
public:
    // Set by the test after the component is added; the animation is not owned here.
    Animation* m_Anim = nullptr;
    int m_Ends = 0;

protected:
    void OnMessage(const std::string& message, const std::string&) override {
        if (message == "Swap") {
            AnimationClip fresh;
            fresh.name = "A";
            fresh.length = 0.1f;
            // The new A has both events as well. If the player went on stepping through A after
            // the swap, now reading the new clip, Never at 0.06 would be delivered.
            fresh.events = {{0.05f, "Swap", ""}, {0.06f, "Never", ""}};
            m_Anim->AddClip(fresh);           // replaces the clip being stepped
            // Eight more clips make the player's collection grow during the event, which would
            // upset a step that still held on to a clip inside it.
            for (int i = 0; i < 8; ++i) m_Anim->AddClip(MakeClip("extra" + std::to_string(i), 1.0f, WrapMode::Once));
            // B starts while A is still delivering events, so what is left of A has to be dropped.
            m_Anim->Play("B");
        } else if (message == "Never") {
            // Reached when the rest of A's events, old or new, are still sent after B has started.
            ADD_FAILURE() << "an event after a replay was delivered";
        } else if (message == "End") {
            ++m_Ends;
        }
    }
};
}  // namespace

TEST_F(AnimTest, ReceiversMayChangeThePlayerDuringEvents) {
    auto* anim = go->AddComponent<Animation>();
    auto* swapper = go->AddComponent<Swapper>();
    swapper->m_Anim = anim;
    AnimationClip a = MakeClip("A", 0.1f, WrapMode::Once);
    // Both events are due in the same frame, Swap first, so Never is already next in line when
    // Swap switches to B.
    a.events = {{0.05f, "Swap", ""}, {0.05f, "Never", ""}};
    AnimationClip b = MakeClip("B", 0.1f, WrapMode::Once);
    b.events = {{0.1f, "End", ""}};
    anim->AddClip(a);
    anim->AddClip(b);
    bool finishedA = false;
    // The flag stays set once A has been reported, so B finishing later cannot hide it.
    anim->onFinished = [&](const std::string& n) { finishedA = finishedA || n == "A"; };
    anim->Play("A");
    // A is cut off at 0.05 s and B lasts 0.1 s, so 0.3 s leaves ample time for B to end.
    engine.Advance(0.3);
    EXPECT_FALSE(anim->IsPlaying("B"));  // B ran to its end
    EXPECT_EQ(swapper->m_Ends, 1);
    // A was replaced before its end, so it must not be reported as finished.
    EXPECT_FALSE(finishedA);
    // A, B and the eight extra clips make 10; the new clip named A took the old one's place and
    // did not add to the count.
    EXPECT_EQ(anim->GetClipCount(), 10);
}
