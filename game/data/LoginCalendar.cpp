/*
 * Works out the streak day due from the claimed count and the day numbers of the last claim and
 * last offer. A caller asks dueDay(), passes its answer to takeOffer(), and later reports the
 * claim through recordClaim().
 */
#include "game/data/LoginCalendar.h"

#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"

namespace {

int32_t& lastClaim() { return uiDataTime::loginDays7; }

int32_t& lastOffer() { return uiDataTime::loginDays28; }

// The claimed days of a streak that goes on today, or 0 when it starts again.
int claimedDaysContinuing(int32_t today)
{
    // With loginDays 3 and a last claim on day 100, day 101 continues and dueDay() gives 4, while
    // day 102 gives 1.
    const bool claimedYesterday = lastClaim() != 0 && lastClaim() == today - 1;
    const bool inRange = uiData::loginDays >= 0 && uiData::loginDays < LoginCalendar::kStreakDays;
    return claimedYesterday && inRange ? uiData::loginDays : 0;
}

} // namespace

int LoginCalendar::dueDay(int32_t today)
{
    if (today <= lastOffer() || claimTakenFor(today)) return 0;
    return claimedDaysContinuing(today) + 1;
}

void LoginCalendar::takeOffer(int32_t today, int day)
{
    lastOffer() = today;
    if (day == 1) uiData::loginDays = 0;
}

bool LoginCalendar::claimTakenFor(int32_t today) { return lastClaim() != 0 && today <= lastClaim(); }

void LoginCalendar::recordClaim(int day, int32_t dayNumber)
{
    uiData::loginDays = day >= kStreakDays ? 0 : day;
    lastClaim() = dayNumber;
}

int32_t LoginCalendar::lastClaimDay() { return lastClaim(); }

int32_t LoginCalendar::lastOfferDay() { return lastOffer(); }
