#pragma once
// Keeps every started routine and resumes them from the loop. Game code uses
// Component::StartCoroutine and RoutineHandle; the loop calls the Run* steps.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Waits.h"

#include <memory>

namespace Engine {

class Component;

struct RoutineTask {
    Routine routine;
    Component* owner = nullptr;
    std::shared_ptr<bool> ownerAlive;
    std::coroutine_handle<> waiting;  // the innermost frame to resume
    WaitCondition wait;
    bool running = false;         // being resumed right now
    bool stopRequested = false;   // stopped while running: reaped when it returns
    bool ended = false;           // finished or stopped
    // Set while the routine runs on from a wait of seconds that ended within a frame of its
    // deadline: a wait of seconds begun now counts from that deadline, not from this frame's time,
    // so back-to-back waits add up to their sum instead of gaining up to a frame each.
    bool chaining = false;
    WaitCondition::Kind chainKind = WaitCondition::Kind::GameTime;
    std::int64_t chainDeadlineUs = 0;
};

class RoutineScheduler {
public:
    // Starts `routine` for `owner` (may be null: owned by nobody, stopped only by its handle or a
    // world reset) and runs it up to its first wait.
    static RoutineHandle Start(Routine routine, Component* owner);
    static void Stop(const std::shared_ptr<RoutineTask>& task);
    static void StopAllOf(const Component* owner);
    static int Count();  // routines not yet ended

    // Loop steps.
    static void RunFrameWaits();   // everything but end-of-frame waits
    static void RunEndOfFrame();   // end-of-frame waits
    static void Reset();           // destroys every routine
};

}  // namespace Engine
