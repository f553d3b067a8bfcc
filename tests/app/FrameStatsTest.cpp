// The frame-time figures: nearest-rank percentiles and the summary line.
#include <gtest/gtest.h>

#include "app/FrameStats.h"

using Velmor::App::FrameStats;

TEST(FrameStats, NearestRankPercentiles) {
    // 1..100 ms: the median is the 50th sample, the 99th percentile the 99th; order does not matter.
    std::vector<std::int64_t> samples;
    for (int i = 100; i >= 1; --i) samples.push_back(i * 1000);
    EXPECT_DOUBLE_EQ(FrameStats::PercentileMs(samples, 50), 50.0);
    EXPECT_DOUBLE_EQ(FrameStats::PercentileMs(samples, 99), 99.0);
    EXPECT_DOUBLE_EQ(FrameStats::PercentileMs(samples, 100), 100.0);
    // One slow frame among few is the 99th percentile; none makes 0.
    EXPECT_DOUBLE_EQ(FrameStats::PercentileMs({1000, 1000, 1000, 40000}, 99), 40.0);
    EXPECT_DOUBLE_EQ(FrameStats::PercentileMs({1000, 1000, 1000, 40000}, 50), 1.0);
    EXPECT_DOUBLE_EQ(FrameStats::PercentileMs({}, 50), 0.0);
}

TEST(FrameStats, SummaryKeepsLogicAndDrawApart) {
    FrameStats stats;
    stats.Add(2000, 15000);
    stats.Add(4000, 17000);
    EXPECT_EQ(stats.Summary(), "Frame stats: 2 frames; logic p50 2.00 ms, p99 4.00 ms; draw p50 15.00 ms, p99 17.00 ms");
    stats.Clear();
    EXPECT_EQ(stats.Frames(), 0u);
}
