#pragma once
// Drives the world with a fixed step for tests. Constructing one resets the whole world: every
// scene and object is destroyed (running OnDestroy), then the reset hooks run (singletons,
// caches), time goes back to zero with scale 1, systems are dropped and the random generator gets
// its default seed. Destroying it resets the world again.
//
// The default step is 10 ms: waits of 0.01 s, 0.3 s and 1.6 s are exactly 1, 30 and 160 frames,
// so a WaitForSeconds(0.3f) begun between frames resumes in the 30th following frame.
#include <cstdint>

namespace Engine {

class TestEngine {
public:
    static constexpr double DEFAULT_DT = 0.01;

    explicit TestEngine(double dtSeconds = DEFAULT_DT);
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    void SetDt(double dtSeconds);
    double Dt() const;
    // Runs frames until at least `seconds` of game time have passed since the call (a frame whose
    // step crosses the end is run whole). With the time scale at 0 it runs unscaled time instead,
    // so a frozen game does not hang the test. Returns the frames run.
    int Advance(double seconds);
    // Runs n frames.
    void Frames(int n);
    void Frame() { Frames(1); }

    // The same reset as construction.
    static void ResetWorld();

private:
    std::int64_t m_DtUs;
};

}  // namespace Engine
