/*
 * Supplies the game's time from a replaceable source and does the calendar arithmetic for a clock
 * that tests can move. Clock::now() and Clock::localTime() load the installed source on each call
 * and fall back to the system clock when it is null. ManualClock turns its seconds and offset into
 * a date through civilFromDays(), and setLocal() goes the other way through daysFromCivil().
 */
#include "engine/platform/Clock.h"

#include <atomic>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

// Floor division and modulo, correct for negative numerators.
int64_t floorDiv(int64_t a, int64_t b)
{
    // C++ division truncates towards zero, so a quotient with a remainder and mixed signs is one
    // too high: -1 / 86400 gives 0, corrected to -1, the day before the epoch.
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

// The inverse of daysFromCivil. Counts in 400-year eras of 146097 days whose
// years start on 1 March, so that the leap day falls at the end of a year.
CivilDate civilFromDays(int64_t days)
{
    days += 719468; // 0000-03-01 to 1970-01-01
    const int64_t era = floorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097; // 0..146096
    // Takes the leap days out before dividing by 365. Day 1460 is the leap day closing year 3:
    // 1460 - 1 = 1459, and 1459 / 365 = 3, where the plain division would give 4.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;            // 0..399
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100); // 0..365
    // Five months from March span 153 days. For dayOfYear 31, (155 + 2) / 153 gives month 1,
    // April, and the next line gives day 31 - 31 + 1 = 1.
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;                                 // 0..11
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

class SystemClock : public ClockSource {
public:
    double now() override
    {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }

    LocalTime localTime() override
    {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        std::tm tm{};
        localtime_r(&ts.tv_sec, &tm);
        LocalTime t;
        t.year = tm.tm_year + 1900;
        t.month = tm.tm_mon + 1;
        t.day = tm.tm_mday;
        t.hour = tm.tm_hour;
        t.minute = tm.tm_min;
        t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec; // a leap second reads as :59
        t.weekday = tm.tm_wday;
        t.yearDay = tm.tm_yday;
        return t;
    }
};

SystemClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

// Read by the game's clock thread while the main thread may replace it.
std::atomic<ClockSource*> installedSource{nullptr};

ClockSource& currentSource()
{
    // Loaded once, so a swap between the test and the use cannot yield a null reference.
    ClockSource* source = installedSource.load(std::memory_order_acquire);
    return source ? *source : systemClock();
}

} // namespace

int64_t daysFromCivil(int year, int month, int day)
{
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = floorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;                                                // 0..399
    const int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;                       // 0..11
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;                     // 0..365
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear; // 0..146096
    return era * 146097 + dayOfEra - 719468;
}

LocalTime ManualClock::localTime()
{
    // Floor rather than truncation: -0.5 belongs to second -1, so it reads as 23:59:59 of the day
    // before at offset 0.
    const int64_t local = static_cast<int64_t>(std::floor(seconds_.load())) + offset_.load();
    const int64_t days = floorDiv(local, 86400);
    const int64_t secondOfDay = local - days * 86400;
    const CivilDate date = civilFromDays(days);

    LocalTime t;
    t.year = static_cast<int>(date.year);
    t.month = date.month;
    t.day = date.day;
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    t.weekday = static_cast<int>(floorMod(days + 4, 7)); // 1970-01-01 was a Thursday
    t.yearDay = static_cast<int>(days - daysFromCivil(t.year, 1, 1));
    return t;
}

void ManualClock::setLocal(int year, int month, int day, int hour, int minute, int second)
{
    // Uses the offset in force now, so a later setUtcOffset() shifts the local time set here.
    const int64_t local =
        daysFromCivil(year, month, day) * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    seconds_.store(static_cast<double>(local - offset_.load()));
}

namespace Clock {

double now() { return currentSource().now(); }

LocalTime localTime() { return currentSource().localTime(); }

void setSource(ClockSource* source) { installedSource.store(source, std::memory_order_release); }

void resetSource() { installedSource.store(nullptr, std::memory_order_release); }

} // namespace Clock

} // namespace engine
