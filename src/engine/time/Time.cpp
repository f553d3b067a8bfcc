/*
 * Keeps one process-wide clock in integer microseconds and derives the readings in seconds from
 * it. BeginFrame moves the clock on; the delta and time getters only report what it stored, so
 * they hold still for the whole frame. A new time scale therefore shows in those readings from the
 * next BeginFrame on.
 */
#include "engine/time/Time.h"

#include <cmath>

namespace Engine {
namespace {

struct Clock {
    std::int64_t deltaUs = 0;
    std::int64_t unscaledDeltaUs = 0;
    std::int64_t timeUs = 0;
    std::int64_t unscaledTimeUs = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
};

Clock& C() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() { return static_cast<float>(static_cast<double>(C().deltaUs) / MICROS_PER_SECOND); }
float Time::unscaledDeltaTime() {
    return static_cast<float>(static_cast<double>(C().unscaledDeltaUs) / MICROS_PER_SECOND);
}
double Time::time() { return static_cast<double>(C().timeUs) / MICROS_PER_SECOND; }
double Time::unscaledTime() { return static_cast<double>(C().unscaledTimeUs) / MICROS_PER_SECOND; }
std::int64_t Time::deltaTimeUs() { return C().deltaUs; }
std::int64_t Time::unscaledDeltaTimeUs() { return C().unscaledDeltaUs; }
std::int64_t Time::timeUs() { return C().timeUs; }
std::int64_t Time::unscaledTimeUs() { return C().unscaledTimeUs; }
float Time::timeScale() { return C().timeScale; }
// The comparison is false for NaN as well, so NaN and negative scales both end up as 0.
void Time::SetTimeScale(float scale) { C().timeScale = scale > 0.0f ? scale : 0.0f; }
std::int64_t Time::frameCount() { return C().frameCount; }

std::int64_t Time::SecondsToUs(double seconds) {
    if (!(seconds > 0.0)) return 0;  // also NaN
    // 1e9 s is 1e15 µs, which fits 64 bits, so even an infinite input rounds to a valid count.
    if (seconds > 1e9) seconds = 1e9;
    return std::llround(seconds * MICROS_PER_SECOND);
}

void Time::BeginFrame(std::int64_t unscaledDeltaUs) {
    Clock& c = C();
    if (unscaledDeltaUs < 0) unscaledDeltaUs = 0;
    c.frameCount += 1;
    c.unscaledDeltaUs = unscaledDeltaUs;
    c.unscaledTimeUs += unscaledDeltaUs;
    // At scale 1 the integer step is used untouched. Otherwise the product is rounded to a whole
    // microsecond: 10000 at scale 0.5 gives 5000.
    c.deltaUs = c.timeScale == 1.0f ? unscaledDeltaUs
                                    : std::llround(static_cast<double>(unscaledDeltaUs) * c.timeScale);
    c.timeUs += c.deltaUs;
}

void Time::Reset() { C() = Clock{}; }

}  // namespace Engine
