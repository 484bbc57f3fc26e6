/*
 * Keeps the day counters and the second countdowns of the save's time block. At launch readRMS()
 * fills them, then initAfterReadRms() updates the login days and takes the time since the last
 * stamp off two countdowns. While the game runs, updataTimeSecond() moves the countdowns one step
 * at a time, and recordTimeData() stamps the second that the next launch measures from. The
 * counters stepped this way are atomic because the clock thread and the main thread share them.
 */
#include "game/data/uiDataTime.h"

#include "game/data/MyDate.h"
#include "game/data/RecordStore.h"
#include "game/data/SaveLayout.h"

#include <climits>
#include <memory>

int32_t uiDataTime::installDays = 0;
int32_t uiDataTime::lastLoginAllDays = 0;
int32_t uiDataTime::curdayLoginCount = 0;
int32_t uiDataTime::curdayWinCount = 0;
int32_t uiDataTime::curdayFailCount = 0;
int32_t uiDataTime::rateShowAllCount = 0;
int32_t uiDataTime::curdayShowRateCount = 0;
int32_t uiDataTime::loginDays7 = 0;
int32_t uiDataTime::firstLoginAllDays = 0;
int32_t uiDataTime::last7AllDays = 0;
int32_t uiDataTime::loginDays28 = 0;
int32_t uiDataTime::last28AllDays = 0;
int32_t uiDataTime::lastOnlineSecs = 0;
std::atomic<int32_t> uiDataTime::onLineSecond{uiDataTime::kOnLineSecondMax};
std::atomic<int32_t> uiDataTime::onLineAccSecond{0};
std::atomic<int32_t> uiDataTime::onLineDragonSecond{0};
int32_t uiDataTime::pickCount = 0;
int32_t uiDataTime::intervalLoginDays = 0;
std::atomic<int32_t> uiDataTime::onPlaySecond{0};

namespace {
std::unique_ptr<uiDataTime>& instanceSlot()
{
    static std::unique_ptr<uiDataTime> instance;
    return instance;
}

int32_t clampTo(int64_t value, int32_t low, int32_t high)
{
    return int32_t(value < low ? low : value > high ? high : value);
}
} // namespace

// Lowers a counter by one and stops at 0: 5 becomes 4, 1 becomes 0, and a negative value read from
// the file also becomes 0.
void stepCountdown(std::atomic<int32_t>& counter)
{
    int32_t value = counter.load(std::memory_order_relaxed);
    // A failed exchange reloads value, so the next try steps the current number. A plain load and
    // store could overwrite a value that another thread set in between.
    while (!counter.compare_exchange_weak(value, value < 2 ? 0 : value - 1, std::memory_order_relaxed)) {
    }
}

uiDataTime* uiDataTime::getInstance()
{
    auto& instance = instanceSlot();
    if (!instance) instance.reset(new uiDataTime());
    return instance.get();
}

void uiDataTime::resetForTests()
{
    instanceSlot().reset();
    installDays = lastLoginAllDays = curdayLoginCount = curdayWinCount = curdayFailCount = 0;
    rateShowAllCount = curdayShowRateCount = loginDays7 = firstLoginAllDays = last7AllDays = 0;
    loginDays28 = last28AllDays = lastOnlineSecs = pickCount = intervalLoginDays = 0;
    onLineSecond = kOnLineSecondMax;
    onLineAccSecond = 0;
    onLineDragonSecond = 0;
    onPlaySecond = 0;
}

void uiDataTime::initAfterReadRms()
{
    getInstance();
    // Must run before lastOnlineSecs is used: on a first launch it stamps the current second, so
    // the elapsed time comes out near 0 instead of being counted from midnight.
    recordFirstLoginTimeData();
    // Negative after midnight or when the clock was turned back. Wide
    // arithmetic: the stored values come from the file unchecked.
    const int64_t elapsed = int64_t(calendar::secondNow()) - lastOnlineSecs;
    // A stamp of 36000 and a current second of 36100 take 100 off the countdown. A negative
    // elapsed time adds to it, up to the maximum.
    onLineSecond = clampTo(int64_t(onLineSecond.load()) - elapsed, 0, kOnLineSecondMax);
    onLineAccSecond = clampTo(int64_t(onLineAccSecond.load()) - elapsed, 0, kOnLineAccSecondMax);
}

void uiDataTime::recordFirstLoginTimeData()
{
    const MyDate now = calendar::now();
    const int32_t today = calendar::dayNumber(now);

    // Day number 0 stands for "never launched". A save too short to hold this field also reads as
    // 0 and is treated as a first launch.
    if (firstLoginAllDays == 0) {
        firstLoginAllDays = last7AllDays = last28AllDays = lastLoginAllDays = today;
        lastOnlineSecs = calendar::secondOfDay(now);
        installDays = intervalLoginDays = curdayLoginCount = curdayShowRateCount = 0;
        return;
    }
    // When the clock stands at or before the first day, installDays keeps its stored value.
    if (today > firstLoginAllDays) installDays = clampTo(int64_t(today) - firstLoginAllDays, 0, INT32_MAX);
    // A last login on day 500 and a launch on day 503 give an interval of 3 and restart the day's
    // counts. The first launch of a day therefore leaves curdayLoginCount at 0 and the second
    // makes it 1. A clock set back lands in the other branch and counts as one more login.
    if (today > lastLoginAllDays) {
        intervalLoginDays = clampTo(int64_t(today) - lastLoginAllDays, 0, INT32_MAX);
        lastLoginAllDays = today;
        curdayLoginCount = curdayWinCount = curdayFailCount = curdayShowRateCount = 0;
    } else if (curdayLoginCount < INT32_MAX) {
        ++curdayLoginCount;
    }
}

void uiDataTime::recordTimeData() { lastOnlineSecs = calendar::secondNow(); }

// Steps this class's own onLineSecond; the life countdown of the same name in uiData is separate
// and is not touched here.
void uiDataTime::updataTimeSecond()
{
    onPlaySecond.fetch_add(1, std::memory_order_relaxed);
    stepCountdown(onLineSecond);
    stepCountdown(onLineAccSecond);
    stepCountdown(onLineDragonSecond);
}

void uiDataTime::readRMS(RecordFile& file)
{
    // The order of these reads is the file format and must match writeRMS(). The file has to be
    // positioned at the start of the time block.
    installDays = file.readInt32();
    lastLoginAllDays = file.readInt32();
    curdayLoginCount = file.readInt32();
    curdayWinCount = file.readInt32();
    curdayFailCount = file.readInt32();
    rateShowAllCount = file.readInt32();
    curdayShowRateCount = file.readInt32();
    loginDays7 = file.readInt32();
    firstLoginAllDays = file.readInt32();
    last7AllDays = file.readInt32();
    loginDays28 = file.readInt32();
    last28AllDays = file.readInt32();
    lastOnlineSecs = file.readInt32();
    onLineSecond = file.readInt32();
    onLineAccSecond = file.readInt32();
    onLineDragonSecond = file.readInt32();
    pickCount = file.readInt32();
    // 17 words read and 23 skipped make 68 + 92 = 160 bytes, which leaves the position at the end
    // of the block.
    file.skip(save_layout::kTimeReservedWords * 4);
}

void uiDataTime::writeRMS(RecordFile& file)
{
    for (int32_t value :
         {installDays, lastLoginAllDays, curdayLoginCount, curdayWinCount, curdayFailCount, rateShowAllCount,
          curdayShowRateCount, loginDays7, firstLoginAllDays, last7AllDays, loginDays28, last28AllDays,
          lastOnlineSecs, onLineSecond.load(), onLineAccSecond.load(), onLineDragonSecond.load(), pickCount})
        file.writeInt32(value);
    // Keeps the block at its full 160 bytes, so what follows it stays at offset 12201.
    file.writeZeros(save_layout::kTimeReservedWords * 4);
}
