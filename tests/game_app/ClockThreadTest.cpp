// The clock thread's counters shared with the main thread without a lock.
// Meant to run under ThreadSanitizer too: a data race there fails the run.
#include "AppTestSupport.h"

#include "game/data/uiDataTime.h"
#include "game/data/uiRms.h"

#include <thread>

namespace {

using ClockThreadTest = AppTest;

TEST_F(ClockThreadTest, TicksOnAnotherThreadLoseNoCountAndNeverGoNegative)
{
    constexpr int kTicks = 20000;
    uiData::timeBackGround = 0;
    const int32_t played = uiDataTime::onPlaySecond;

    std::thread clock([] {
        for (int i = 0; i < kTicks; ++i) AppDelegate::clockTick();
    });
    // Meanwhile the main thread restarts the countdowns and reads them, as the
    // refill step and the screens do.
    int32_t lowest = 0;
    for (int i = 0; i < kTicks; ++i) {
        if (i % 7 == 0) uiData::onLineSecond = uiData::kLifeRefillSeconds;
        if (i % 11 == 0) uiDataTime::onLineAccSecond = 86400;
        lowest = std::min({lowest, uiData::onLineSecond.load(), uiDataTime::onLineSecond.load(),
                           uiDataTime::onLineAccSecond.load(), uiDataTime::onLineDragonSecond.load()});
    }
    clock.join();

    EXPECT_EQ(uiData::timeBackGround, kTicks);
    EXPECT_EQ(uiDataTime::onPlaySecond, played + kTicks);
    EXPECT_GE(lowest, 0);
    EXPECT_GE(uiData::onLineSecond, 0);
    EXPECT_LE(uiData::onLineSecond, uiData::kLifeRefillSeconds);
}

TEST_F(ClockThreadTest, SavingWhileTheClockTicksWritesWholeValues)
{
    std::atomic<bool> stop{false};
    std::thread clock([&] {
        while (!stop) AppDelegate::clockTick();
    });
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(uiRms::writeRMS());
    stop = true;
    clock.join();
}

} // namespace
