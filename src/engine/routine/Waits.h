#pragma once
// What a routine can wait for. Each is used as `co_await WaitForSeconds(0.3f);` inside a Routine.
//   WaitForSeconds(s)         resumes in the first later frame whose game time reaches start + s;
//                             start is this frame's time, or, right after another wait of seconds
//                             that ended on time, that wait's deadline (so N waits of s take N*s)
//   WaitForSecondsRealtime(s) the same on unscaled time
//   NextFrame()               resumes in the next frame
//   WaitForEndOfFrame()       resumes at the end of this frame (of the next one when already there)
//   WaitUntil(pred)           resumes in the first frame pred() is true (no wait if true now)
//   WaitWhile(pred)           resumes in the first frame pred() is false (no wait if false now)
//   co_await std::shared_ptr<AsyncOperation>  resumes in the first frame after it is done
//   co_await OtherRoutine()   runs it nested (see Routine.h)
#include "engine/routine/AsyncOperation.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

struct WaitCondition {
    enum class Kind { GameTime, RealTime, NextFrame, EndOfFrame, Predicate, Async };
    Kind kind = Kind::NextFrame;
    std::int64_t deadlineUs = 0;           // GameTime, RealTime
    std::int64_t frame = 0;                // frame of the wait's start
    bool fromEndOfFrame = false;           // EndOfFrame begun in the end-of-frame phase
    std::function<bool()> done;            // Predicate: true ends the wait
    std::shared_ptr<AsyncOperation> operation;
};

namespace RoutineDetail {
// Records the wait of the routine frame `h` (run by the scheduler).
void Suspend(Routine::Handle h, WaitCondition condition);
WaitCondition MakeGameTime(float seconds);
WaitCondition MakeRealTime(float seconds);
WaitCondition MakeNextFrame();
WaitCondition MakeEndOfFrame();
}  // namespace RoutineDetail

// Shared shape of the waits: always suspend, recording what it waits for.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}
    void await_suspend(Routine::Handle h) const { RoutineDetail::Suspend(h, RoutineDetail::MakeGameTime(m_Seconds)); }
    float m_Seconds;
};

struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(float seconds) : m_Seconds(seconds) {}
    void await_suspend(Routine::Handle h) const { RoutineDetail::Suspend(h, RoutineDetail::MakeRealTime(m_Seconds)); }
    float m_Seconds;
};

struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const { RoutineDetail::Suspend(h, RoutineDetail::MakeNextFrame()); }
};

struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const { RoutineDetail::Suspend(h, RoutineDetail::MakeEndOfFrame()); }
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : m_Predicate(std::move(predicate)) {}
    bool await_ready() const { return !m_Predicate || m_Predicate(); }
    void await_suspend(Routine::Handle h) {
        WaitCondition condition;
        condition.kind = WaitCondition::Kind::Predicate;
        condition.done = std::move(m_Predicate);
        RoutineDetail::Suspend(h, std::move(condition));
    }
    void await_resume() const noexcept {}
    std::function<bool()> m_Predicate;
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> predicate) : m_Predicate(std::move(predicate)) {}
    bool await_ready() const { return !m_Predicate || !m_Predicate(); }
    void await_suspend(Routine::Handle h) {
        WaitCondition condition;
        condition.kind = WaitCondition::Kind::Predicate;
        condition.done = [p = std::move(m_Predicate)] { return !p(); };
        RoutineDetail::Suspend(h, std::move(condition));
    }
    void await_resume() const noexcept {}
    std::function<bool()> m_Predicate;
};

struct WaitForAsync {
    explicit WaitForAsync(std::shared_ptr<AsyncOperation> operation) : m_Operation(std::move(operation)) {}
    bool await_ready() const { return !m_Operation || m_Operation->isDone(); }
    void await_suspend(Routine::Handle h) {
        WaitCondition condition;
        condition.kind = WaitCondition::Kind::Async;
        condition.operation = m_Operation;
        RoutineDetail::Suspend(h, std::move(condition));
    }
    void await_resume() const noexcept {}
    std::shared_ptr<AsyncOperation> m_Operation;
};

template <typename T, typename = std::enable_if_t<std::is_base_of_v<AsyncOperation, T>>>
WaitForAsync operator co_await(std::shared_ptr<T> operation) {
    return WaitForAsync(std::static_pointer_cast<AsyncOperation>(std::move(operation)));
}

}  // namespace Engine
