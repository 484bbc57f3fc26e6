// The numbers that --fps prints.
#include "hosts/desktop/FrameStats.h"

#include <gtest/gtest.h>

namespace diffcase::host {
namespace {

TEST(FrameStats, PercentilesAreNearestRankOfTheFrameTimes)
{
    FrameStats stats;
    EXPECT_EQ(stats.percentile(50), 0.0);
    EXPECT_EQ(stats.summary(), "fps: no frames drawn\n");
    // 1..100 ms, added out of order; draw calls 10 and 30 alternating.
    for (int i = 0; i < 100; ++i) stats.add(double((i * 37) % 100 + 1), i % 2 ? 30 : 10);
    const struct {
        double p, expected;
    } cases[] = {{0, 1}, {1, 1}, {50, 50}, {90, 90}, {99, 99}, {99.5, 100}, {100, 100}, {150, 100}};
    for (const auto& c : cases) EXPECT_EQ(stats.percentile(c.p), c.expected) << "p" << c.p;
    EXPECT_EQ(stats.summary(), "fps: 100 frames; frame time ms: mean 50.50, p50 50.00, p90 90.00, p99 99.00, "
                               "max 100.00; draw calls: mean 20.0, max 30\n");
}

} // namespace
} // namespace diffcase::host
