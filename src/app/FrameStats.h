#pragma once
// The frame-time measurement of `--frame-stats`: while a game is on the screen (the in-game HUD is
// shown) every frame's logic and draw times are kept; when the game leaves the screen one log line
// gives their medians and 99th percentiles. Off unless installed.
#include <cstdint>
#include <string>
#include <vector>

namespace Velmor::App {

class FrameStats {
public:
    // Adds the loop system that samples each frame while a game is shown.
    static void Install();

    void Add(std::int64_t logicUs, std::int64_t drawUs);
    std::size_t Frames() const { return m_Logic.size(); }
    // "Frame stats: N frames; logic p50 A ms, p99 B ms; draw p50 C ms, p99 D ms" (nearest rank).
    std::string Summary() const;
    void Clear();

    // The nearest-rank percentile (0 < p <= 100) of microsecond samples, in milliseconds.
    static double PercentileMs(std::vector<std::int64_t> samples, double p);

private:
    std::vector<std::int64_t> m_Logic;
    std::vector<std::int64_t> m_Draw;
};

}  // namespace Velmor::App
