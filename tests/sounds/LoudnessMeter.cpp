/*
 * Measures the loudness of a whole recording as one gated LUFS figure, in the manner of ITU-R
 * BS.1770. Each channel runs through a shelf and then a high pass, the squared results are added
 * across channels, and overlapping blocks are averaged from running sums. Two gates then leave out
 * silence and quiet passages.
 */
#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace VelmorTest {

namespace {

// Holds the last two inputs and outputs, so each channel needs a fresh one. The coefficients must
// already be divided by a0.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Fills only the five coefficients; the history keeps its zero defaults.
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// The head's acoustic effect: a +4 dB shelf above about 1.5 kHz.
Biquad Shelf(int rate) {
    // The shelf's gain is a squared: a is about 1.259, its square 1.585, which is 4 dB.
    const double a = std::pow(10.0, 4.0 / 40.0), w0 = 2 * std::numbers::pi * 1500.0 / rate;
    const double alpha = std::sin(w0) / (2 * (1 / std::sqrt(2.0))), c = std::cos(w0), s = std::sqrt(a);
    return Normalised(a * ((a + 1) + (a - 1) * c + 2 * s * alpha), -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - 2 * s * alpha), (a + 1) - (a - 1) * c + 2 * s * alpha,
                      2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - 2 * s * alpha);
}

// The low-frequency weighting: a second-order high pass at 38 Hz.
Biquad HighPass(int rate) {
    const double w0 = 2 * std::numbers::pi * 38.0 / rate, alpha = std::sin(w0) / (2 * 0.5), c = std::cos(w0);
    return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// Power 1 gives -0.691. Zero would give minus infinity, so the gate filters it out first.
double Lufs(double power) { return -0.691 + 10 * std::log10(power); }

}  // namespace

// Samples are interleaved and channels must not be zero. An incomplete last frame is ignored.
double LoudnessMeter::Integrated(const std::vector<float>& frames, int channels, int rate) {
    const std::size_t count = frames.size() / static_cast<std::size_t>(channels);
    // Squared K-weighted samples summed over the channels, then running sums for the blocks.
    std::vector<double> sums(count + 1, 0.0);
    std::vector<double> power(count, 0.0);
    for (int ch = 0; ch < channels; ++ch) {
        Biquad shelf = Shelf(rate), pass = HighPass(rate);
        for (std::size_t i = 0; i < count; ++i) {
            const double z = pass.Run(shelf.Run(frames[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)]));
            power[i] += z * z;
        }
    }
    // sums[i] covers the first i frames, so any block is one subtraction.
    for (std::size_t i = 0; i < count; ++i) sums[i + 1] = sums[i] + power[i];

    // At 48000 Hz a block is 19200 frames and starts every 4800, so neighbours share three
    // quarters.
    const std::size_t block = static_cast<std::size_t>(std::lround(0.4 * rate));
    const std::size_t step = static_cast<std::size_t>(std::lround(0.1 * rate));
    std::vector<double> blocks;
    // A short recording forms one block over its real length; an empty one forms none.
    if (count <= block) {
        if (count > 0) blocks.push_back(sums[count] / static_cast<double>(count));
    } else {
        for (std::size_t start = 0; start + block <= count; start += step)
            blocks.push_back((sums[start + block] - sums[start]) / static_cast<double>(block));
    }
    // Averages power, not decibels, and returns 0 when no block passes.
    auto gatedMean = [&](double gate) {
        double total = 0;
        int n = 0;
        for (double p : blocks)
            if (p > 0 && Lufs(p) > gate) {
                total += p;
                ++n;
            }
        return n ? total / n : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0) return -std::numeric_limits<double>::infinity();
    // Equal numbers of blocks at power 0.1 and 0.001 average -13.66, so the gate is -23.66. The
    // quiet ones, at -30.69, drop out and the result is -10.69.
    const double relative = std::max(-70.0, Lufs(absolute) - 10.0);
    return Lufs(gatedMean(relative));
}

}  // namespace VelmorTest
