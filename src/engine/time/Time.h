#pragma once
// The frame clock. Time is counted in integer microseconds so that fixed steps add up exactly
// (eight frames of 0.1 s are 0.8 s); the float/double readings are derived from those counts.
// Game time ("time", "deltaTime") is scaled by the time scale; 0 freezes it. Unscaled time always runs.
#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr std::int64_t MICROS_PER_SECOND = 1000000;

    static float deltaTime();          // seconds of game time this frame
    static float unscaledDeltaTime();  // seconds of real time this frame
    static double time();              // game time since the world began
    static double unscaledTime();      // unscaled time since the world began
    static std::int64_t deltaTimeUs();
    static std::int64_t unscaledDeltaTimeUs();
    static std::int64_t timeUs();
    static std::int64_t unscaledTimeUs();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    // Frames begun so far: the first Tick makes it 1.
    static std::int64_t frameCount();

    static std::int64_t SecondsToUs(double seconds);

    // Called by Loop::Tick at the start of a frame.
    static void BeginFrame(std::int64_t unscaledDeltaUs);
    // Back to zero (TestEngine).
    static void Reset();
};

}  // namespace Engine
