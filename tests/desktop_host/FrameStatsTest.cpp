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
    // With 100 values the rank is p rounded up, so 99.5 gives the 100th. The ends are clamped: 0
    // takes the first value and 150 the last.
    const struct {
        double p, expected;
    } cases[] = {{0, 1}, {1, 1}, {50, 50}, {90, 90}, {99, 99}, {99.5, 100}, {100, 100}, {150, 100}};
    for (const auto& c : cases) EXPECT_EQ(stats.percentile(c.p), c.expected) << "p" << c.p;
    // The times sum to 5050, hence the mean 50.50; fifty frames of 10 calls and fifty of 30
    // average 20.
    EXPECT_EQ(stats.summary(), "fps: 100 frames; frame time ms: mean 50.50, p50 50.00, p90 90.00, p99 99.00, "
                               "max 100.00; draw calls: mean 20.0, max 30\n");
}

TEST(FrameStats, EachScreenGetsItsOwnLineAndSceneSwitchesStayOutOfItsLongestFrame)
{
    FrameStats stats;
    stats.add(4, 12, "LayerFind");
    // The switch frame counts in p99 and max (60), but the longest frame outside switches is 9.
    // Draw calls: 59 / 3 = 19.7.
    stats.add(60, 20, "LayerFind", true); // the frame that built the level
    stats.add(9, 27, "LayerFind");
    stats.add(2, 5, "LayerWin");
    const std::string text = stats.summary();
    EXPECT_NE(text.find("fps: screen LayerFind: 3 frames; frame time ms: p50 9.00, p99 60.00, max 60.00, "
                        "max outside scene switches 9.00 (1 switches); draw calls: mean 19.7, max 27\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("fps: screen LayerWin: 1 frames;"), std::string::npos) << text;
    // rfind from position 0 matches only at the start, so the line for all 4 frames must come
    // first.
    EXPECT_EQ(text.rfind("fps: 4 frames;", 0), 0u) << text;
}

} // namespace
} // namespace diffcase::host
