#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

PeakLimiter::PeakLimiter(int sampleRate, float releaseSeconds)
    : m_Release(std::exp(-1.0f / (std::max(1, sampleRate) * std::max(releaseSeconds, 1e-3f)))) {}

void PeakLimiter::Process(float* samples, std::size_t frames, int channels) {
    if (samples == nullptr || channels <= 0) return;
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<std::size_t>(channels);
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // The follower jumps up to a peak at once and decays back towards the ceiling; the gain
        // is 1 whenever it rests there.
        m_Envelope = std::max({peak, CEILING, m_Envelope * m_Release});
        if (m_Envelope <= CEILING) continue;
        const float gain = CEILING / m_Envelope;
        // The clamp only absorbs rounding: the gain alone brings the peak to the ceiling.
        for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * gain, -CEILING, CEILING);
    }
}

}  // namespace Engine
