#include "engine/routine/RoutineScheduler.h"

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Loop.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace Engine {
namespace {

std::vector<std::shared_ptr<RoutineTask>>& Tasks() {
    static auto* tasks = new std::vector<std::shared_ptr<RoutineTask>>();  // never freed (exit order)
    return *tasks;
}

void End(RoutineTask& task) {
    task.ended = true;
    task.waiting = {};
    if (task.running)
        task.stopRequested = true;  // destroyed when the resume returns
    else
        task.routine = Routine{};
}

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

bool IsSecondsWait(WaitCondition::Kind kind) {
    return kind == WaitCondition::Kind::GameTime || kind == WaitCondition::Kind::RealTime;
}

std::int64_t ClockUs(WaitCondition::Kind kind) {
    return kind == WaitCondition::Kind::RealTime ? Time::unscaledTimeUs() : Time::timeUs();
}

// A wait of seconds that ends a little late (less than a frame at 20 frames per second) was late
// only because frames are whole, and the next wait continues from its deadline. One held up for
// longer (a hitch) starts the next wait afresh, so the waits after a hitch do not hurry to catch up.
constexpr std::int64_t MAX_CHAINED_LATENESS_US = 50'000;

void NoteChain(RoutineTask& task) {
    const WaitCondition& w = task.wait;
    task.chaining = false;
    if (!IsSecondsWait(w.kind)) return;
    if (ClockUs(w.kind) - w.deadlineUs >= MAX_CHAINED_LATENESS_US) return;
    task.chaining = true;
    task.chainKind = w.kind;
    task.chainDeadlineUs = w.deadlineUs;
}

void Resume(const std::shared_ptr<RoutineTask>& task) {
    std::coroutine_handle<> h = std::exchange(task->waiting, {});
    if (!h || task->ended) return;
    NoteChain(*task);
    task->running = true;
    h.resume();
    task->running = false;
    task->chaining = false;
    if (task->stopRequested) {
        task->routine = Routine{};
        return;
    }
    if (task->routine.Done()) {
        if (auto error = task->routine.GetHandle().promise().error)
            Log::Error("Routine ended by an exception: " + Describe(error));
        End(*task);
    } else if (!task->waiting) {
        // Suspended on something that is not one of our waits: nothing would ever resume it.
        Log::Error("Routine suspended on an unknown awaitable; it is stopped");
        End(*task);
    }
}

bool Ready(RoutineTask& task) {
    const WaitCondition& w = task.wait;
    switch (w.kind) {
        // A wait of seconds always resumes in a later frame, even a wait of 0 begun inside one.
        case WaitCondition::Kind::GameTime: return Time::frameCount() > w.frame && Time::timeUs() >= w.deadlineUs;
        case WaitCondition::Kind::RealTime: return Time::frameCount() > w.frame && Time::unscaledTimeUs() >= w.deadlineUs;
        case WaitCondition::Kind::NextFrame: return Time::frameCount() > w.frame;
        case WaitCondition::Kind::EndOfFrame: return false;
        case WaitCondition::Kind::Predicate: return !w.done || w.done();
        case WaitCondition::Kind::Async:
            if (!w.operation) return true;
            if (!w.operation->isDone()) w.operation->Poll();
            return w.operation->isDone();
    }
    return true;
}

bool OwnerGone(const RoutineTask& task) { return task.owner != nullptr && (!task.ownerAlive || !*task.ownerAlive); }

void Prune() {
    auto& tasks = Tasks();
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](const auto& t) { return t->ended && !t->running; }),
                tasks.end());
}

template <typename Pred>
void RunPass(Pred ready) {
    auto& tasks = Tasks();
    size_t count = tasks.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < count && i < tasks.size(); ++i) {
        std::shared_ptr<RoutineTask> task = tasks[i];
        if (task->ended || task->running) continue;
        if (OwnerGone(*task)) {
            End(*task);
            continue;
        }
        bool go = false;
        try {
            go = ready(*task);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine wait condition threw: ") + e.what());
            End(*task);
            continue;
        }
        if (go) Resume(task);
    }
    Prune();
}

}  // namespace

namespace RoutineDetail {

void Suspend(Routine::Handle h, WaitCondition condition) {
    RoutineTask* task = h.promise().task;
    assert(task != nullptr && "a wait was awaited outside a started routine");
    if (task == nullptr) return;
    if (task->chaining && condition.kind == task->chainKind) {
        // Made from this frame's time: move its start back to the deadline just passed.
        condition.deadlineUs = task->chainDeadlineUs + (condition.deadlineUs - ClockUs(condition.kind));
    }
    task->chaining = false;  // only the first wait after the resume continues the chain
    condition.frame = condition.kind == WaitCondition::Kind::EndOfFrame
                     ? ((Loop::InFrame() && Loop::CurrentPhase() != LoopPhase::EndOfFrame) ? Time::frameCount()
                                                                                             : Time::frameCount() + 1)
                     : Time::frameCount();
    task->wait = std::move(condition);
    task->waiting = h;
}

WaitCondition MakeGameTime(float seconds) {
    WaitCondition s;
    s.kind = WaitCondition::Kind::GameTime;
    s.deadlineUs = Time::timeUs() + Time::SecondsToUs(seconds);
    return s;
}

WaitCondition MakeRealTime(float seconds) {
    WaitCondition s;
    s.kind = WaitCondition::Kind::RealTime;
    s.deadlineUs = Time::unscaledTimeUs() + Time::SecondsToUs(seconds);
    return s;
}

WaitCondition MakeNextFrame() {
    WaitCondition s;
    s.kind = WaitCondition::Kind::NextFrame;
    return s;
}

WaitCondition MakeEndOfFrame() {
    WaitCondition s;
    s.kind = WaitCondition::Kind::EndOfFrame;
    return s;
}

}  // namespace RoutineDetail

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid() || routine.Done()) return {};
    auto task = std::make_shared<RoutineTask>();
    task->owner = owner;
    if (owner != nullptr) task->ownerAlive = static_cast<const Object*>(owner)->AliveFlag();
    task->waiting = routine.GetHandle();
    routine.GetHandle().promise().task = task.get();
    task->routine = std::move(routine);
    Tasks().push_back(task);
    Resume(task);
    return RoutineHandle(task);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineTask>& task) {
    if (task && !task->ended) End(*task);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    if (owner == nullptr) return;
    // Stopping destroys frames, whose locals may start or stop routines: index, do not iterate.
    auto& tasks = Tasks();
    for (size_t i = 0; i < tasks.size(); ++i) {
        std::shared_ptr<RoutineTask> task = tasks[i];
        if (task->owner == owner && !task->ended) End(*task);
    }
}

int RoutineScheduler::Count() {
    int n = 0;
    for (const auto& t : Tasks())
        if (!t->ended) ++n;
    return n;
}

void RoutineScheduler::RunFrameWaits() {
    RunPass([](RoutineTask& t) { return t.wait.kind != WaitCondition::Kind::EndOfFrame && Ready(t); });
}

void RoutineScheduler::RunEndOfFrame() {
    RunPass([](RoutineTask& t) {
        return t.wait.kind == WaitCondition::Kind::EndOfFrame && Time::frameCount() >= t.wait.frame;
    });
}

void RoutineScheduler::Reset() {
    auto& tasks = Tasks();
    for (size_t i = 0; i < tasks.size(); ++i) {
        std::shared_ptr<RoutineTask> task = tasks[i];
        End(*task);
    }
    Prune();
    tasks.clear();
}

bool RoutineHandle::IsRunning() const {
    auto task = m_Task.lock();
    return task && !task->ended;
}

void RoutineHandle::Stop() {
    if (auto task = m_Task.lock()) RoutineScheduler::Stop(task);
}

}  // namespace Engine
