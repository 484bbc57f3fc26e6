#pragma once
// Wall clock and local time. Everything in the game that reads the time goes
// through here, so that tests can set the date, jump over midnight or turn
// the clock back.
#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

struct LocalTime {
    int year = 1970; // e.g. 2026
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
    int weekday = 4; // 0 Sunday .. 6 Saturday
    int yearDay = 0; // 0..365
};

class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Seconds since 1970-01-01 UTC, with a fraction.
    virtual double now() = 0;
    virtual LocalTime localTime() = 0;
};

// A clock for tests: time moves only when told, in a fixed time zone. Safe to
// read from another thread (the game's clock thread) while a test moves it.
class ManualClock : public ClockSource {
public:
    explicit ManualClock(double seconds = 0, int utcOffsetSeconds = 0)
        : seconds_(seconds), offset_(utcOffsetSeconds)
    {
    }
    double now() override { return seconds_.load(); }
    LocalTime localTime() override;
    void set(double seconds) { seconds_.store(seconds); }
    void advance(double seconds)
    {
        // A loop rather than fetch_add: some standard libraries have no floating-point fetch_add.
        double was = seconds_.load();
        while (!seconds_.compare_exchange_weak(was, was + seconds)) {
        }
    }
    void setUtcOffset(int seconds) { offset_.store(seconds); }
    int utcOffset() const { return offset_.load(); }
    // Sets the clock to a local date and time.
    void setLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

private:
    std::atomic<double> seconds_;
    std::atomic<int> offset_;
};

namespace Clock {
double now();
LocalTime localTime();
// Replaces the system clock until reset; the caller keeps the source alive.
void setSource(ClockSource* source);
void resetSource();
} // namespace Clock

// Days from 1970-01-01 for a proleptic Gregorian date.
int64_t daysFromCivil(int year, int month, int day);

} // namespace engine
