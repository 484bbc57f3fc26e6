// The two rules that turn time into lives: the refill step that screens with
// the coin and life bar run every frame, and the catch-up at launch.
#include "game/data/MyDate.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"

#include <algorithm>

void uiData::updateLifeRefill()
{
    if (onLineSecond.load() > 0) return;
    onLineSecond = kLifeRefillSeconds;
    if (HpNum <= kMaxLives - 1) ++HpNum;
    uiRms::writeRMS();
}

void uiData::catchUpLifeRefill()
{
    if (lastAllDays == 0) return; // never stamped

    const MyDate now = calendar::now();
    const int32_t today = calendar::dayNumber(now);
    const int32_t second = calendar::secondOfDay(now);

    if (today > lastAllDays) {
        lastAllDays = today;
        HpNum = kMaxLives;
        lastSecs = second;
        uiRms::writeRMS();
        return;
    }

    // Negative after the clock was turned back: the countdown grows, capped.
    // Wide arithmetic, because lastSecs and the countdown come from the file unchecked.
    const int64_t elapsed = int64_t(second) - lastSecs;
    int64_t due = 0;
    if (elapsed >= kLifeRefillSeconds) {
        onLineSecond = kLifeRefillSeconds;
        lastSecs = second;
        due = elapsed / kLifeRefillSeconds;
    } else {
        const int64_t left = int64_t(onLineSecond.load()) - elapsed;
        onLineSecond = int32_t(std::clamp<int64_t>(left, 0, kLifeRefillSeconds));
    }
    addLivesCapped(int(due));
}
