/*
 * Runs frames by interleaving registered systems with the scene and routine steps. Tick does one
 * frame with a given dt, and RunRealtime calls it repeatedly, measuring the clock and sleeping in
 * between. The state they share is a single LoopState reached through S(). Quit only sets flags,
 * which RunRealtime checks between frames, so a frame in progress still finishes.
 */
#include "engine/time/Loop.h"

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <chrono>
#include <thread>
#include <vector>

namespace Engine {
namespace {

struct System {
    Loop::SystemId id;
    LoopPhase phase;
    std::function<void()> run;
};

struct LoopState {
    std::vector<System> systems;
    Loop::SystemId nextId = 1;
    bool inFrame = false;
    LoopPhase phase = LoopPhase::Input;
    // The quit fields are atomic so that another thread may request the quit; the remaining fields
    // have no such protection and belong to the loop's thread.
    std::atomic<bool> quitRequested{false};
    std::atomic<int> quitCode{0};
    FrameTiming timing;
};

// The steady clock never jumps when the system time is adjusted, so differences between two
// readings are true durations.
std::int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LoopState& S() {
    // Never deleted, so code that runs during static destruction can still reach the loop state.
    static auto* state = new LoopState();
    return *state;
}

void RunSystems(LoopPhase phase) {
    LoopState& s = S();
    s.phase = phase;
    // Copy the ids of this phase: systems may add or remove systems.
    std::vector<Loop::SystemId> ids;
    for (const auto& sys : s.systems)
        if (sys.phase == phase) ids.push_back(sys.id);
    // Each id is looked up again because an earlier system may have removed it. The function is
    // copied because the running system may remove itself or make the vector reallocate. Systems
    // added meanwhile are not in the id list and wait for the next run.
    for (Loop::SystemId id : ids) {
        std::function<void()> run;
        for (const auto& sys : s.systems)
            if (sys.id == id) run = sys.run;
        if (!run) continue;
        // A throwing system is logged and the ones after it still run.
        try {
            run();
        } catch (const std::exception& e) {
            Log::Error(std::string("A loop system threw: ") + e.what());
        } catch (...) {
            Log::Error("A loop system threw an unknown exception");
        }
    }
}

}  // namespace

void Loop::Tick(double dtSeconds) {
    LoopState& s = S();
    if (s.inFrame) {
        Log::Error("Loop::Tick called from inside a frame; ignored");
        return;
    }
    s.inFrame = true;
    const std::int64_t begin = NowUs();
    Time::BeginFrame(Time::SecondsToUs(dtSeconds));
    RunSystems(LoopPhase::Input);
    // Set by hand because the scene step comes before RunSystems, which would otherwise set the
    // phase.
    s.phase = LoopPhase::Update;
    SceneManager::RunUpdate();
    RunSystems(LoopPhase::Update);
    RoutineScheduler::RunFrameWaits();
    s.phase = LoopPhase::LateUpdate;
    SceneManager::RunLateUpdate();
    RunSystems(LoopPhase::LateUpdate);
    const std::int64_t drawBegin = NowUs();
    RunSystems(LoopPhase::Draw);
    const std::int64_t drawEnd = NowUs();
    // Logic time is stored in two parts: the time before drawing here, the rest at the end of the
    // frame. With 3 ms before, 5 ms of drawing and 2 ms after, logic ends at 5000 and draw at
    // 5000.
    s.timing = {drawBegin - begin, drawEnd - drawBegin};
    s.phase = LoopPhase::EndOfFrame;
    RoutineScheduler::RunEndOfFrame();
    RunSystems(LoopPhase::EndOfFrame);
    SceneManager::RunDestruction();
    SceneManager::RunPendingLoad();
    s.timing.logicUs += NowUs() - drawEnd;
    s.inFrame = false;
}

Loop::SystemId Loop::AddSystem(LoopPhase phase, std::function<void()> system) {
    LoopState& s = S();
    SystemId id = s.nextId++;
    s.systems.push_back({id, phase, std::move(system)});
    return id;
}

void Loop::RemoveSystem(SystemId id) {
    auto& systems = S().systems;
    std::erase_if(systems, [id](const System& sys) { return sys.id == id; });
}

int Loop::RunRealtime(int targetFps, const std::atomic<bool>* externalQuit) {
    using Clock = std::chrono::steady_clock;
    if (targetFps <= 0) targetFps = 60;
    const auto step = std::chrono::microseconds(Time::MICROS_PER_SECOND / targetFps);
    const std::int64_t maxDtUs = Time::MICROS_PER_SECOND / 4;
    LoopState& s = S();
    auto last = Clock::now() - step;
    auto nextFrame = Clock::now();
    while (!s.quitRequested.load() && !(externalQuit != nullptr && externalQuit->load())) {
        auto now = Clock::now();
        std::int64_t dtUs = std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
        last = now;
        if (dtUs > maxDtUs) dtUs = maxDtUs;
        Tick(static_cast<double>(dtUs) / Time::MICROS_PER_SECOND);
        // The deadline advances from the previous deadline, not from the wake-up time, so small
        // oversleeps do not add up.
        nextFrame += step;
        auto after = Clock::now();
        if (nextFrame > after)
            std::this_thread::sleep_until(nextFrame);
        else
            nextFrame = after;  // running late: do not try to catch up
    }
    return s.quitCode.load();
}

void Loop::Quit(int code) {
    // The code is stored before the flag, so a loop that sees the request also reads its code.
    S().quitCode.store(code);
    S().quitRequested.store(true);
}

bool Loop::IsQuitRequested() { return S().quitRequested.load(); }
int Loop::QuitCode() { return S().quitCode.load(); }
bool Loop::InFrame() { return S().inFrame; }
LoopPhase Loop::CurrentPhase() { return S().phase; }
FrameTiming Loop::LastFrameTiming() { return S().timing; }

// A leftover quit request would end the next RunRealtime before its first frame. The id counter is
// not restarted, so an id from before the reset cannot remove a newer system.
void Loop::Reset() {
    LoopState& s = S();
    s.systems.clear();
    s.quitRequested.store(false);
    s.quitCode.store(0);
    s.phase = LoopPhase::Input;
}

}  // namespace Engine
