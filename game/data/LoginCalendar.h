#pragma once
// The day rule of the daily login reward. A streak runs over days 1 to 7, one
// claim per calendar day; after day 7, or after a calendar day without a
// claim, it starts again at day 1. The main menu offers the reward once, on
// its first visit of a calendar day. A clock set back (a day number at or
// below the last offer or claim) offers nothing and allows no claim until the
// calendar passes that day again.
//
// Kept in the save file, in two words of the time block that nothing else
// reads or changes:
//   uiDataTime::loginDays7  (offset 12069): day number of the last claim, 0 for none
//   uiDataTime::loginDays28 (offset 12081): day number of the last offer, 0 for none
// and uiData::loginDays (offset 17): the days of the current streak claimed, 0..6.
#include <cstdint>

class LoginCalendar {
public:
    static constexpr int kStreakDays = 7;

    // The streak day (1..7) to offer on calendar day `today`, or 0 when none is
    // due: offered or claimed already that day, or the clock stands behind.
    static int dueDay(int32_t today);
    // Takes today's offer for `day` (from dueDay): the offer is stamped, and a
    // streak starting again forgets its claimed days. The caller saves.
    static void takeOffer(int32_t today, int day);
    // True when a claim was recorded on this calendar day or a later one: no
    // further claim is possible on it.
    static bool claimTakenFor(int32_t today);
    // Streak day `day` claimed for calendar day `dayNumber`: loginDays becomes
    // the day, or 0 after day 7. The caller saves.
    static void recordClaim(int day, int32_t dayNumber);

    static int32_t lastClaimDay();
    static int32_t lastOfferDay();
};
