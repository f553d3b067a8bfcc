#pragma once
// A routine wait that is safe to write inside a co_await expression with g++ 12:
//   co_await PollUntil([&request] { return request->isDone(); });
// Resumes in the first later frame in which done() is true, and does not wait when it is true
// already: the loop `while (!done()) co_await NextFrame();`, frame for frame.
//
// Why: g++ 12 destroys each temporary of a co_await expression once more than it made it. A
// temporary with a destructor (WaitUntil's std::function, a lambda holding a shared_ptr or a string
// by value, a routine's arguments) is then freed twice. PollUntil takes only a predicate that is
// trivially destructible (a lambda capturing by reference, `this` or plain pointers) and is
// trivially destructible itself, so the extra destruction does nothing; the copy the scheduler
// keeps is made in await_suspend, outside the expression. What the predicate refers to must live
// as long as the routine: the routine's locals and members do.
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename Done>
    requires std::is_trivially_destructible_v<Done> && std::copy_constructible<Done> && std::predicate<const Done&>
class PollUntil {
public:
    explicit PollUntil(Done done) : m_Done(done) {}

    bool await_ready() const { return m_Done(); }
    void await_suspend(Routine::Handle h) const {
        WaitCondition condition;
        condition.kind = WaitCondition::Kind::Predicate;
        // Like NextFrame, never again in the frame the wait began in.
        condition.done = [done = m_Done, from = Time::frameCount()] { return Time::frameCount() > from && done(); };
        RoutineDetail::Suspend(h, std::move(condition));
    }
    void await_resume() const noexcept {}

private:
    Done m_Done;
};

}  // namespace Engine
