/*
 * Turns the engine's local time into a date record and reduces that to two plain integers, which
 * the save data can compare and subtract.
 */
#include "game/data/MyDate.h"

#include "engine/platform/Clock.h"

namespace calendar {

MyDate now()
{
    engine::LocalTime t = engine::Clock::localTime();
    MyDate date;
    date.year = t.year;
    date.month = t.month;
    date.day = t.day;
    date.hour = t.hour;
    date.minute = t.minute;
    date.second = t.second;
    date.yearDay = t.yearDay;
    return date;
}

static bool isLeapYear(int32_t y) { return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0); }

int32_t dayNumber(const MyDate& date)
{
    static constexpr int32_t kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int32_t a = date.year - 1;
    // Counts the whole years before this one: for 2024, a is 2023 and 738395 + 505 - 20 + 5 gives
    // 738885. This year's own leap day is added in the loop, once February has passed.
    int32_t days = a * 365 + a / 4 - a / 100 + a / 400;
    for (int32_t m = 1; m < date.month && m <= 12; ++m) {
        days += kMonthLength[m - 1];
        if (m == 2 && isLeapYear(date.year)) ++days;
    }
    return days + date.day - 1;
}

int32_t secondOfDay(const MyDate& date) { return date.hour * 3600 + date.minute * 60 + date.second; }

} // namespace calendar
