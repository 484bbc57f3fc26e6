/*
 * Checks the calendar arithmetic, the settable clock and the process-wide time source.
 * daysFromCivil is compared with known dates and timegm, and then serves to work out an expected
 * time for ManualClock. ManualClock keeps an instant in UTC seconds plus an offset that affects
 * only the local view; it is tried at day, year and leap-day borders and against gmtime_r. The
 * last tests replace the shared source with a local ManualClock, so they must call resetSource()
 * before that object goes away.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>

namespace Clock = engine::Clock;
using engine::daysFromCivil;
using engine::LocalTime;
using engine::ManualClock;

namespace {

constexpr int kHour = 3600;
constexpr int kDay = 86400;

// Leaves out weekday and yearDay, which the tests compare themselves where they matter.
void expectLocal(const LocalTime& t, int year, int month, int day, int hour, int minute, int second)
{
    EXPECT_EQ(t.year, year);
    EXPECT_EQ(t.month, month);
    EXPECT_EQ(t.day, day);
    EXPECT_EQ(t.hour, hour);
    EXPECT_EQ(t.minute, minute);
    EXPECT_EQ(t.second, second);
}

} // namespace

TEST(DaysFromCivil, KnownDates)
{
    EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(daysFromCivil(1970, 1, 2), 1);
    EXPECT_EQ(daysFromCivil(1969, 12, 31), -1);
    // 30 years of 365 days plus the 7 leap days from 1972 to 1996: 10950 + 7.
    EXPECT_EQ(daysFromCivil(2000, 1, 1), 10957);
    EXPECT_EQ(daysFromCivil(2000, 2, 29), 11016);
    EXPECT_EQ(daysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(daysFromCivil(2026, 1, 1), 20454);
    EXPECT_EQ(daysFromCivil(1, 1, 1), -719162);
}

TEST(DaysFromCivil, OffsetsFromYearOne)
{
    const int64_t start = daysFromCivil(1, 1, 1);
    EXPECT_EQ(daysFromCivil(1, 12, 31) - start, 364);
    EXPECT_EQ(daysFromCivil(2, 1, 1) - start, 365);
    EXPECT_EQ(daysFromCivil(5, 1, 1) - start, 4 * 365 + 1);      // year 4 is a leap year
    EXPECT_EQ(daysFromCivil(101, 1, 1) - start, 100 * 365 + 24); // year 100 is not
    // 400 * 365 + 97: of the 100 years divisible by four, 100, 200 and 300 have no leap day.
    EXPECT_EQ(daysFromCivil(401, 1, 1) - start, 146097);         // one full 400-year cycle
    EXPECT_EQ(daysFromCivil(1970, 1, 1) - start, 719162);
}

TEST(DaysFromCivil, LeapRules)
{
    // From 28 February to 1 March is 2 days in a leap year, otherwise 1. Century years are leap
    // only when divisible by 400.
    EXPECT_EQ(daysFromCivil(2024, 3, 1) - daysFromCivil(2024, 2, 28), 2);
    EXPECT_EQ(daysFromCivil(2023, 3, 1) - daysFromCivil(2023, 2, 28), 1);
    EXPECT_EQ(daysFromCivil(1900, 3, 1) - daysFromCivil(1900, 2, 28), 1);
    EXPECT_EQ(daysFromCivil(2000, 3, 1) - daysFromCivil(2000, 2, 28), 2);
    EXPECT_EQ(daysFromCivil(2100, 3, 1) - daysFromCivil(2100, 2, 28), 1);
    EXPECT_EQ(daysFromCivil(2400, 3, 1) - daysFromCivil(2400, 2, 28), 2);
}

TEST(DaysFromCivil, AgreesWithTimegm)
{
    // The years lie on both sides of the epoch and beyond 2038, where 32-bit seconds run out. With
    // the time of day left at zero, timegm gives a whole number of days.
    for (int year : {1901, 1969, 1970, 1999, 2000, 2024, 2038, 2100, 2400}) {
        for (int month = 1; month <= 12; ++month) {
            std::tm tm{};
            tm.tm_year = year - 1900;
            tm.tm_mon = month - 1;
            tm.tm_mday = 15;
            EXPECT_EQ(daysFromCivil(year, month, 15) * kDay, static_cast<int64_t>(timegm(&tm)))
                << year << "-" << month;
        }
    }
}

TEST(ManualClock, StartsAtTheEpochInUtc)
{
    ManualClock clock;
    EXPECT_EQ(clock.now(), 0.0);
    LocalTime t = clock.localTime();
    expectLocal(t, 1970, 1, 1, 0, 0, 0);
    // Weekdays count from Sunday as 0, so this is a Thursday; yearDay starts at 0 on 1 January.
    EXPECT_EQ(t.weekday, 4);
    EXPECT_EQ(t.yearDay, 0);
}

TEST(ManualClock, AcrossMidnight)
{
    ManualClock clock(0, 8 * kHour);
    clock.setLocal(2026, 3, 14, 23, 59, 59);
    LocalTime before = clock.localTime();
    expectLocal(before, 2026, 3, 14, 23, 59, 59);
    EXPECT_EQ(before.weekday, 6); // a Saturday
    clock.advance(1);
    LocalTime after = clock.localTime();
    expectLocal(after, 2026, 3, 15, 0, 0, 0);
    EXPECT_EQ(after.weekday, 0);
    EXPECT_EQ(after.yearDay, before.yearDay + 1);
    // A quarter second before midnight is 23:59:59.75, which still belongs to the old day.
    clock.advance(-0.25);
    expectLocal(clock.localTime(), 2026, 3, 14, 23, 59, 59); // a fraction rounds down
}

TEST(ManualClock, NewYear)
{
    ManualClock clock;
    clock.setLocal(2025, 12, 31, 23, 59, 59);
    EXPECT_EQ(clock.localTime().yearDay, 364);
    clock.advance(1);
    LocalTime t = clock.localTime();
    expectLocal(t, 2026, 1, 1, 0, 0, 0);
    EXPECT_EQ(t.yearDay, 0);
    EXPECT_EQ(t.weekday, 4);
}

TEST(ManualClock, LeapDay)
{
    ManualClock clock(0, -5 * kHour);
    clock.setLocal(2024, 2, 28, 23, 59, 59);
    clock.advance(1);
    LocalTime leap = clock.localTime();
    expectLocal(leap, 2024, 2, 29, 0, 0, 0);
    // 31 days of January and 28 of February come before it. 1 March is therefore day 60 in 2024
    // but day 59 in 2023.
    EXPECT_EQ(leap.yearDay, 59);
    EXPECT_EQ(leap.weekday, 4);
    clock.advance(kDay);
    LocalTime march = clock.localTime();
    expectLocal(march, 2024, 3, 1, 0, 0, 0);
    EXPECT_EQ(march.yearDay, 60);

    clock.setLocal(2023, 2, 28, 12);
    clock.advance(kDay);
    expectLocal(clock.localTime(), 2023, 3, 1, 12, 0, 0);
    EXPECT_EQ(clock.localTime().yearDay, 59);

    clock.setLocal(2024, 12, 31);
    EXPECT_EQ(clock.localTime().yearDay, 365);
}

// The instant stays at 0 throughout; only the offset changes. At UTC-5 the same moment is 19:00 on
// the previous day, so date, weekday and yearDay all have to move back across the year border.
TEST(ManualClock, UtcOffsetsMoveTheLocalDate)
{
    ManualClock clock(0);
    clock.setUtcOffset(8 * kHour);
    expectLocal(clock.localTime(), 1970, 1, 1, 8, 0, 0);
    clock.setUtcOffset(-5 * kHour);
    LocalTime west = clock.localTime();
    expectLocal(west, 1969, 12, 31, 19, 0, 0);
    EXPECT_EQ(west.weekday, 3);
    EXPECT_EQ(west.yearDay, 364);
    clock.setUtcOffset(5 * kHour + 30 * 60);
    expectLocal(clock.localTime(), 1970, 1, 1, 5, 30, 0);
    clock.setUtcOffset(14 * kHour);
    expectLocal(clock.localTime(), 1970, 1, 1, 14, 0, 0);
    clock.setUtcOffset(-12 * kHour);
    expectLocal(clock.localTime(), 1969, 12, 31, 12, 0, 0);
    EXPECT_EQ(clock.utcOffset(), -12 * kHour);
}

TEST(ManualClock, SetLocalAccountsForTheOffset)
{
    ManualClock clock(0, 8 * kHour);
    clock.setLocal(1970, 1, 1, 8);
    EXPECT_EQ(clock.now(), 0.0);
    clock.setLocal(2026, 6, 1, 7, 30);
    // 2026-06-01 07:30 at UTC+8 is 2026-05-31 23:30 UTC.
    EXPECT_EQ(clock.now(), static_cast<double>(daysFromCivil(2026, 5, 31) * kDay + 23 * kHour + 30 * 60));
    // A new offset keeps the instant and changes only how it reads locally.
    clock.setUtcOffset(0);
    expectLocal(clock.localTime(), 2026, 5, 31, 23, 30, 0);
}

TEST(ManualClock, BeforeTheEpoch)
{
    // Must round down to -1 s; cutting toward zero would show 1970-01-01 00:00:00.
    ManualClock clock(-0.5);
    expectLocal(clock.localTime(), 1969, 12, 31, 23, 59, 59);
    clock.setLocal(1, 1, 1);
    LocalTime t = clock.localTime();
    expectLocal(t, 1, 1, 1, 0, 0, 0);
    // Day -719162 also tests the weekday for negative day numbers, where a plain % 7 gives a
    // negative remainder.
    EXPECT_EQ(t.weekday, 1); // 0001-01-01 (proleptic Gregorian) was a Monday
}

TEST(ManualClock, AgreesWithGmtime)
{
    // A step is 3 days, 17:01:37, so the time of day shifts along with the date.
    ManualClock clock;
    // Steps of about 3.7 days with an odd number of seconds over 1900..2100.
    for (int64_t s = -2208988800LL; s < 4102444800LL; s += 320497) {
        clock.set(static_cast<double>(s));
        time_t tt = static_cast<time_t>(s);
        std::tm tm{};
        gmtime_r(&tt, &tm);
        LocalTime t = clock.localTime();
        // ASSERT stops at the first differing instant instead of repeating the failure for
        // thousands of steps.
        ASSERT_EQ(t.year, tm.tm_year + 1900) << s;
        ASSERT_EQ(t.month, tm.tm_mon + 1) << s;
        ASSERT_EQ(t.day, tm.tm_mday) << s;
        ASSERT_EQ(t.hour, tm.tm_hour) << s;
        ASSERT_EQ(t.minute, tm.tm_min) << s;
        ASSERT_EQ(t.second, tm.tm_sec) << s;
        ASSERT_EQ(t.weekday, tm.tm_wday) << s;
        ASSERT_EQ(t.yearDay, tm.tm_yday) << s;
    }
}

TEST(Clock, SourceCanBeReplacedAndReset)
{
    ManualClock manual(1234.5, 8 * kHour);
    Clock::setSource(&manual);
    EXPECT_EQ(Clock::now(), 1234.5);
    // 1234.5 s is 20 min 34.5 s, read at UTC+8 with the fraction dropped.
    expectLocal(Clock::localTime(), 1970, 1, 1, 8, 20, 34);
    manual.advance(10);
    EXPECT_EQ(Clock::now(), 1244.5);
    Clock::resetSource();

    const double system = Clock::now();
    const double expected = static_cast<double>(std::time(nullptr));
    // The two clocks are read one after the other and time() drops fractions, hence the tolerance.
    EXPECT_NEAR(system, expected, 2.0);
}

TEST(Clock, SystemLocalTimeMatchesLocaltime)
{
    Clock::resetSource();
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The comparison is valid only if the second is the same before and after the reading, so
        // that localtime_r converts the moment that t describes.
        time_t before = std::time(nullptr);
        LocalTime t = Clock::localTime();
        if (std::time(nullptr) != before) continue; // a second ticked over: try again
        std::tm tm{};
        localtime_r(&before, &tm);
        EXPECT_EQ(t.year, tm.tm_year + 1900);
        EXPECT_EQ(t.month, tm.tm_mon + 1);
        EXPECT_EQ(t.day, tm.tm_mday);
        EXPECT_EQ(t.hour, tm.tm_hour);
        EXPECT_EQ(t.minute, tm.tm_min);
        EXPECT_EQ(t.weekday, tm.tm_wday);
        EXPECT_EQ(t.yearDay, tm.tm_yday);
        return;
    }
}

// The manual clock starts at 100 and only advances, and system time is far larger, so whichever
// source a read meets, the result must exceed 99.
TEST(Clock, AnotherThreadMayReadWhileTheSourceChanges)
{
    ManualClock manual(100);
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!stop.load()) {
            double now = Clock::now();
            EXPECT_GT(now, 99.0);
            reads.fetch_add(1);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        Clock::setSource(&manual);
        manual.advance(1);
        Clock::resetSource();
    }
    while (reads.load() == 0) std::this_thread::yield();
    // The wait above guarantees at least one read before the reader is told to stop. The join must
    // come before manual goes out of scope, as the reader may still be using it.
    stop.store(true);
    reader.join();
    Clock::resetSource();
}
