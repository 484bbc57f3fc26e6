#pragma once
// The local calendar as the game counts it: a date record, a day number and a
// second of the day. Every reading of "now" goes through engine::Clock, so
// tests can set the date, cross midnight or turn the clock back.
#include <cstdint>

struct MyDate {
    int32_t year = 1;
    int32_t month = 1;   // 1..12
    int32_t day = 1;     // day of the month, 1..31
    int32_t hour = 0;    // 0..23
    int32_t minute = 0;  // 0..59
    int32_t second = 0;  // 0..60
    int32_t yearDay = 0; // 0..365, 0 = 1 January
};

namespace calendar {

constexpr int32_t kSecondsPerDay = 86400;

// Now, in local time.
MyDate now();

// Days since 1 January of year 1 in the proleptic Gregorian calendar (that day is 0).
int32_t dayNumber(const MyDate& date);

// hour * 3600 + minute * 60 + second.
int32_t secondOfDay(const MyDate& date);

inline int32_t today() { return dayNumber(now()); }
inline int32_t secondNow() { return secondOfDay(now()); }

} // namespace calendar
