// Day numbers and seconds of the day, checked against the standard library's
// calendar as a second, independent implementation.
#include "game/data/MyDate.h"

#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Day 0 is 1 January of year 1. The range takes in 1900 and 2100, which are not leap years, and
// 2000, which is.
TEST(CalendarTest, DayNumbersMatchTheStandardCalendarForEveryDayFrom1900To2100)
{
    using namespace std::chrono;
    const sys_days epoch = year{1} / January / 1;
    for (sys_days day = year{1900} / January / 1; day <= sys_days(year{2100} / December / 31);
         day += days{1}) {
        const year_month_day ymd(day);
        MyDate date;
        date.year = int(ymd.year());
        // A chrono month or day converts explicitly to unsigned and not to int, hence the two
        // casts.
        date.month = int(unsigned(ymd.month()));
        date.day = int(unsigned(ymd.day()));
        const int32_t expected = int32_t((day - epoch).count());
        // ASSERT rather than EXPECT, so an error stops at the first wrong day instead of reporting
        // every later one.
        ASSERT_EQ(calendar::dayNumber(date), expected) << date.year << "-" << date.month << "-" << date.day;
    }
}

TEST(CalendarTest, KnownDayNumbers)
{
    struct Case {
        int year, month, day;
        int32_t dayNumber;
    };
    // 28 February and 1 March 1900 are neighbours, since that year has no 29 February. In 2024 the
    // first of January and of March are 31 + 29 = 60 days apart.
    for (const Case& c : {Case{1, 1, 1, 0}, Case{2024, 1, 1, 738885}, Case{2024, 3, 1, 738945},
                          Case{2000, 2, 29, 730178}, Case{1900, 3, 1, 693654}, Case{1900, 2, 28, 693653}}) {
        MyDate date;
        date.year = c.year;
        date.month = c.month;
        date.day = c.day;
        EXPECT_EQ(calendar::dayNumber(date), c.dayNumber) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(CalendarTest, SecondOfTheDayRunsFromMidnightTo86399)
{
    // A fresh MyDate has its time at midnight.
    MyDate date;
    EXPECT_EQ(calendar::secondOfDay(date), 0);
    date.hour = 23;
    date.minute = 59;
    date.second = 59;
    EXPECT_EQ(calendar::secondOfDay(date), 86399);
}

TEST(CalendarTest, NowIsTheLocalDateOfTheReplaceableClock)
{
    engine::ManualClock clock(0, 2 * 3600); // two hours east of UTC
    engine::Clock::setSource(&clock);
    clock.setLocal(2024, 12, 31, 23, 59, 58);
    MyDate now = calendar::now();
    EXPECT_EQ(now.year, 2024);
    EXPECT_EQ(now.month, 12);
    EXPECT_EQ(now.day, 31);
    // Counted from 0, so the last day of a leap year is 365.
    EXPECT_EQ(now.yearDay, 365);
    EXPECT_EQ(calendar::secondOfDay(now), 86398);

    clock.advance(2); // over midnight into the new year
    // The earlier date is a copy that still says 31 December, which makes it the reference for the
    // next day.
    EXPECT_EQ(calendar::today(), calendar::dayNumber(now) + 1);
    EXPECT_EQ(calendar::secondNow(), 0);
    // The clock is a local object, so the global source must let go of it before the test returns.
    engine::Clock::resetSource();
}

} // namespace
