/*
 * Drives the loop with a fixed dt in place of the clock, so a test sees the same frame times on
 * each run. The world it resets is process-wide, so two instances alive together would disturb
 * each other.
 */
#include "engine/time/TestEngine.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Loop.h"
#include "engine/time/ResetRegistry.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
constexpr int MAX_FRAMES_PER_ADVANCE = 10'000'000;
}

TestEngine::TestEngine(double dtSeconds) : m_DtUs(Time::SecondsToUs(dtSeconds)) { ResetWorld(); }

// Also on the way out, so no test leaves objects (and their worker threads) behind.
TestEngine::~TestEngine() { ResetWorld(); }

void TestEngine::ResetWorld() {
    SceneManager::ResetWorld();
    RoutineScheduler::Reset();
    ResetRegistry::RunAll();
    Loop::Reset();
    Time::Reset();
    // Seeded last, so random numbers drawn during the steps above do not shift the sequence a test
    // sees.
    Random::Seed(Random::DEFAULT_SEED);
}

void TestEngine::SetDt(double dtSeconds) { m_DtUs = Time::SecondsToUs(dtSeconds); }

double TestEngine::Dt() const { return static_cast<double>(m_DtUs) / Time::MICROS_PER_SECOND; }

int TestEngine::Advance(double seconds) {
    const std::int64_t target = Time::SecondsToUs(seconds);
    const std::int64_t startGame = Time::timeUs();
    const std::int64_t startReal = Time::unscaledTimeUs();
    int frames = 0;
    // Whole frames only: 1 s at a dt of 0.3 s takes 4 frames at time scale 1.
    while (Time::timeUs() - startGame < target) {
        // At time scale 0 game time stands still, so unscaled time ends the wait.
        if (Time::timeScale() == 0.0f && Time::unscaledTimeUs() - startReal >= target) break;
        if (m_DtUs <= 0 || frames >= MAX_FRAMES_PER_ADVANCE) {
            Log::Error("TestEngine::Advance: no progress (dt or time scale too small)");
            break;
        }
        Loop::Tick(Dt());
        ++frames;
    }
    return frames;
}

void TestEngine::Frames(int n) {
    for (int i = 0; i < n; ++i) Loop::Tick(Dt());
}

}  // namespace Engine
