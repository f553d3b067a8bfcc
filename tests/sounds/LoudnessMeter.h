// Programme loudness of decoded audio: K-weighting, 400 ms blocks every 100 ms, an absolute gate
// at -70 LUFS and a relative gate 10 LU below, as broadcast loudness meters measure it.
#pragma once

#include <vector>

namespace VelmorTest {

class LoudnessMeter {
public:
    // Interleaved frames of `channels` samples in [-1, 1]. A clip shorter than one block is
    // measured as one block. Returns -infinity for silence.
    static double Integrated(const std::vector<float>& frames, int channels, int rate);
};

}  // namespace VelmorTest
