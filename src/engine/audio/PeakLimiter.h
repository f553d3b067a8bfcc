#pragma once
// Keeps a mix of floating-point samples below full scale. Sounds that overlap can sum past it;
// rather than saturating, the limiter lowers the gain of the whole frame (every channel alike) at
// once to keep its loudest sample at the ceiling, then lets the gain recover smoothly. A mix that
// stays under the ceiling passes unchanged.
#include <cstddef>

namespace Engine {

class PeakLimiter {
public:
    // The loudest a sample leaves the limiter: a little under full scale, so converting to 16 bits
    // never lands on its end values.
    static constexpr float CEILING = 0.97f;

    // `releaseSeconds`: how long the gain takes to recover most of the way after a peak.
    explicit PeakLimiter(int sampleRate = 44100, float releaseSeconds = 0.15f);

    // Limits `frames` frames of `channels` interleaved samples in place.
    void Process(float* samples, std::size_t frames, int channels);

private:
    float m_Release;              // per-sample decay of the peak follower
    float m_Envelope = CEILING;   // the peak followed; the gain is CEILING / it
};

}  // namespace Engine
