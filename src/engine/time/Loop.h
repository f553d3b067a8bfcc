#pragma once
// The main loop. One Tick(dt) is one frame, run on the main thread in this order:
//   1. Input systems
//   2. components: pending Start, then Update (hierarchy order); then Update systems
//   3. routines whose wait is over
//   4. components' LateUpdate (tweens, animations, particles); then LateUpdate systems
//   5. Draw systems
//   6. routines waiting for the end of the frame; then EndOfFrame systems
//   7. deferred destruction, then a pending scene load
#include <atomic>
#include <cstdint>
#include <functional>

namespace Engine {

enum class LoopPhase { Input, Update, LateUpdate, Draw, EndOfFrame };

// How long the last Tick spent on logic (every phase but Draw) and on the Draw phase.
struct FrameTiming {
    std::int64_t logicUs = 0;
    std::int64_t drawUs = 0;
};

class Loop {
public:
    using SystemId = int;

    static void Tick(double dtSeconds);

    // A system is called once per frame in its phase, in the order added. Safe to add or remove
    // from inside a system (takes effect from the next call of that phase).
    static SystemId AddSystem(LoopPhase phase, std::function<void()> system);
    static void RemoveSystem(SystemId id);

    // Runs frames in real time at about `targetFps` until Quit() is called or `*externalQuit`
    // becomes true. The first frame's dt is one target step; later frames measure the clock,
    // capped at 0.25 s so a stall does not fast-forward the game. Returns the quit code.
    static int RunRealtime(int targetFps, const std::atomic<bool>* externalQuit = nullptr);
    static void Quit(int code = 0);
    static bool IsQuitRequested();
    static int QuitCode();

    // The phase being run, or none outside Tick.
    static bool InFrame();
    static LoopPhase CurrentPhase();
    // The timing of the last finished Tick (an Input system reads the frame before its own).
    static FrameTiming LastFrameTiming();

    // Forget systems and the quit request (TestEngine).
    static void Reset();
};

// Shorthand for Loop::Tick.
inline void Tick(double dtSeconds) { Loop::Tick(dtSeconds); }

}  // namespace Engine
