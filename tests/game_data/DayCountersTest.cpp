// Launch and new-day bookkeeping of the day counters, and the per-second step.
#include "DataTestSupport.h"

namespace {

using DayCountersTest = DataTest;

constexpr int32_t kMarch1 = 738945; // 1 March 2024

TEST_F(DayCountersTest, FirstLaunchStampsTodayAndStartsTheCountdowns)
{
    // The first access creates the store, which runs the launch bookkeeping as well.
    uiData::getInstance();
    EXPECT_EQ(uiDataTime::firstLoginAllDays, kMarch1);
    EXPECT_EQ(uiDataTime::last7AllDays, kMarch1);
    EXPECT_EQ(uiDataTime::last28AllDays, kMarch1);
    EXPECT_EQ(uiDataTime::lastLoginAllDays, kMarch1);
    // 10:00:00 as a second of the day, 10 * 3600, the time at which the sandbox clock starts.
    EXPECT_EQ(uiDataTime::lastOnlineSecs, 36000);
    EXPECT_EQ(uiDataTime::installDays, 0);
    EXPECT_EQ(uiDataTime::intervalLoginDays, 0);
    EXPECT_EQ(uiDataTime::onLineSecond, 3600);
    EXPECT_EQ(uiDataTime::onLineAccSecond, 0);
}

TEST_F(DayCountersTest, LaterLaunchesCountInstallDaysAndResetTheDailyCounts)
{
    uiData::getInstance();
    uiDataTime::curdayWinCount = 4;
    uiDataTime::curdayFailCount = 2;
    uiDataTime::curdayShowRateCount = 1;
    uiDataTime::rateShowAllCount = 9;
    // The counts must reach the file, because relaunch drops whatever is in memory.
    ASSERT_TRUE(uiRms::writeRMS());

    clock_.setLocal(2024, 3, 4, 9, 0, 0); // three days later
    relaunch();
    EXPECT_EQ(uiDataTime::installDays, 3);
    EXPECT_EQ(uiDataTime::intervalLoginDays, 3);
    EXPECT_EQ(uiDataTime::lastLoginAllDays, kMarch1 + 3);
    EXPECT_EQ(uiDataTime::curdayLoginCount, 0);
    EXPECT_EQ(uiDataTime::curdayWinCount, 0);
    EXPECT_EQ(uiDataTime::curdayFailCount, 0);
    EXPECT_EQ(uiDataTime::curdayShowRateCount, 0);
    // A running total, not a daily count, so a new day leaves it alone.
    EXPECT_EQ(uiDataTime::rateShowAllCount, 9);
    EXPECT_EQ(uiDataTime::firstLoginAllDays, kMarch1);
    // Saves 4 March as the last login day. Without this the next launch would again compare with 1
    // March and count as a new day.
    ASSERT_TRUE(uiRms::writeRMS());

    clock_.setLocal(2024, 3, 4, 18, 0, 0); // again that day
    relaunch();
    EXPECT_EQ(uiDataTime::installDays, 3);
    // The first launch of a day sets this to 0 and each further one adds 1.
    EXPECT_EQ(uiDataTime::curdayLoginCount, 1);
    EXPECT_EQ(uiDataTime::intervalLoginDays, 0) << "not saved, and not a new day";
}

TEST_F(DayCountersTest, AClockSetBackByDaysIsNotANewDay)
{
    uiData::getInstance();
    uiDataTime::curdayWinCount = 4;
    ASSERT_TRUE(uiRms::writeRMS());

    // Ten days before the stored login day. The stamp does not move back, installDays stops at 0
    // instead of -10, and the launch counts as another one on the same day.
    clock_.setLocal(2024, 2, 20, 10, 0, 0);
    relaunch();
    EXPECT_EQ(uiDataTime::installDays, 0);
    EXPECT_EQ(uiDataTime::lastLoginAllDays, kMarch1);
    EXPECT_EQ(uiDataTime::curdayWinCount, 4);
    EXPECT_EQ(uiDataTime::curdayLoginCount, 1);
}

TEST_F(DayCountersTest, CountdownsAreCorrectedForTheTimeSinceTheLastSaveAndCapped)
{
    struct Case {
        const char* what;
        int32_t savedAtSecond, nowSecond, countdown, accCountdown;
        int32_t expectCountdown, expectAcc;
    };
    // The seconds since the save are taken off both countdowns, which are then held within 0..3600
    // and 0..86400. Ten minutes away: 3000 - 600 = 2400. An hour back: 3000 + 3600 = 6600, capped
    // to 3600. After midnight the difference is 100 - 86000 = -85900, so both reach their caps.
    const Case cases[] = {
        {"ten minutes away", 36000, 36600, 3000, 50000, 2400, 49400},
        {"longer than the countdown", 36000, 43200, 3000, 5000, 0, 0},
        {"clock set back an hour", 36000, 32400, 3000, 84000, 3600, 86400},
        {"after midnight", 86000, 100, 1000, 1000, 3600, 86400},
        {"same second", 36000, 36000, 17, 23, 17, 23},
    };
    for (const Case& c : cases) {
        uiData::resetForTests();
        // Both day stamps are set to the test's own day, so no new-day step mixes into the result.
        uiDataTime::firstLoginAllDays = kMarch1;
        uiDataTime::lastLoginAllDays = kMarch1;
        uiDataTime::lastOnlineSecs = c.savedAtSecond;
        uiDataTime::onLineSecond = c.countdown;
        uiDataTime::onLineAccSecond = c.accCountdown;
        // Starting at midnight makes the advance equal to the second of the day.
        clock_.setLocal(2024, 3, 1, 0, 0, 0);
        clock_.advance(c.nowSecond);
        uiDataTime::initAfterReadRms();
        EXPECT_EQ(uiDataTime::onLineSecond, c.expectCountdown) << c.what;
        EXPECT_EQ(uiDataTime::onLineAccSecond, c.expectAcc) << c.what;
    }
}

TEST_F(DayCountersTest, CorruptStoredValuesDoNotOverflow)
{
    uiDataTime::firstLoginAllDays = INT32_MIN;
    uiDataTime::lastLoginAllDays = INT32_MIN;
    uiDataTime::lastOnlineSecs = INT32_MIN;
    uiDataTime::onLineSecond = INT32_MAX;
    uiDataTime::onLineAccSecond = INT32_MIN;
    uiDataTime::initAfterReadRms();
    // 738945 minus INT32_MIN does not fit in 32 bits, so the result is held at the largest value
    // instead of wrapping to a negative one.
    EXPECT_EQ(uiDataTime::installDays, INT32_MAX);
    // The time away, 36000 minus INT32_MIN, exceeds even the largest countdown, so nothing
    // remains.
    EXPECT_EQ(uiDataTime::onLineSecond, 0);
    EXPECT_EQ(uiDataTime::onLineAccSecond, 0);
}

TEST_F(DayCountersTest, TheSecondStepCountsDownToZeroAndPlayTimeUp)
{
    struct Case {
        int32_t before, after;
    };
    // A countdown stops at 0, and a negative value is lifted to 0 rather than counted further
    // down.
    for (const Case& c : {Case{300, 299}, Case{2, 1}, Case{1, 0}, Case{0, 0}, Case{-5, 0}}) {
        uiDataTime::onLineSecond = c.before;
        uiDataTime::onLineAccSecond = c.before;
        uiDataTime::onLineDragonSecond = c.before;
        // Play time keeps growing from case to case, so it is read afresh before each step.
        const int32_t played = uiDataTime::onPlaySecond;
        uiDataTime::updataTimeSecond();
        EXPECT_EQ(uiDataTime::onLineSecond, c.after) << c.before;
        EXPECT_EQ(uiDataTime::onLineAccSecond, c.after) << c.before;
        EXPECT_EQ(uiDataTime::onLineDragonSecond, c.after) << c.before;
        EXPECT_EQ(uiDataTime::onPlaySecond, played + 1);
    }
}

} // namespace
