#pragma once
// Day and time counters kept in the time block of the save file: the install
// and login days, per-day counts, and three countdowns stepped once a second
// by the clock thread. Only installDays is read outside this class.
#include <atomic>
#include <cstdint>

class RecordFile;

class uiDataTime {
public:
    static uiDataTime* getInstance();
    static void resetForTests();

    // Right after the save file was read: first-launch and new-day
    // bookkeeping, then the countdowns corrected for the time since the last save.
    static void initAfterReadRms();
    static void recordFirstLoginTimeData();
    // First step of every save: lastOnlineSecs = the second of the day now.
    static void recordTimeData();
    // The clock thread's per-second step.
    static void updataTimeSecond();

    // The 160-byte time block at the record's current position.
    static void readRMS(RecordFile& file);
    static void writeRMS(RecordFile& file);

    static constexpr int32_t kOnLineSecondMax = 3600;
    static constexpr int32_t kOnLineAccSecondMax = 86400;

    // Saved, in the order of the time block.
    static int32_t installDays;
    static int32_t lastLoginAllDays;
    static int32_t curdayLoginCount;
    static int32_t curdayWinCount;
    static int32_t curdayFailCount;
    static int32_t rateShowAllCount;
    static int32_t curdayShowRateCount;
    static int32_t loginDays7;
    static int32_t firstLoginAllDays; // 0: no launch recorded yet
    static int32_t last7AllDays;
    static int32_t loginDays28;
    static int32_t last28AllDays;
    static int32_t lastOnlineSecs;
    static std::atomic<int32_t> onLineSecond;
    static std::atomic<int32_t> onLineAccSecond;
    static std::atomic<int32_t> onLineDragonSecond;
    static int32_t pickCount;

    // Not saved.
    static int32_t intervalLoginDays;
    static std::atomic<int32_t> onPlaySecond;

private:
    uiDataTime() = default;
};

// One clock-thread step of a countdown: 0 when below 2, else one less. A
// single compare-and-swap, so a value the main thread stores meanwhile is
// never lost.
void stepCountdown(std::atomic<int32_t>& counter);
