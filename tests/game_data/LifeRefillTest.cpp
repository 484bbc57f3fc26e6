// The launch catch-up and the per-frame refill step that turn time into lives.
#include "DataTestSupport.h"

namespace {

using LifeRefillTest = DataTest;

// Day number the catch-up compares with the stamped day. It is 738885, the number expected for 1
// January 2024 in PlayerStateTest, plus 31 + 29 days.
constexpr int32_t kMarch1 = 738945; // 1 March 2024

struct CatchUpCase {
    const char* what;
    int32_t stampedDay, stampedSecond, countdown, lives;
    // The present moment as days from 1 March 2024 and seconds since midnight.
    int nowDayOffset, nowSecond;
    int32_t expectLives, expectCountdown, expectStampedSecond, expectStampedDay;
    bool saves;
};

// On the stamped day, each full 300 s away gives a life: 1000 s give three, so 1 becomes 4, the
// countdown restarts at 300 and the odd 100 s are dropped. Below 300 s the time only comes off the
// countdown, 250 - 120 = 130, and the stamp stays. A later day fills the lives, moves the stamp
// and saves, but leaves the countdown alone. Both cut 8 lives down to 5.
TEST_F(LifeRefillTest, CatchUpAtLaunch)
{
    // A clock set back by days is handled like the same day: only seconds of the day count, so
    // 37500 - 36000 = 1500 s give five lives, held at 5. A stamp of 0 and 0 changes nothing.
    const CatchUpCase cases[] = {
        {"same day, 900 s away: three lives due", kMarch1, 36000, 120, 2, 0, 36900, 5, 300, 36900, kMarch1,
         false},
        {"same day, 1000 s away with one life", kMarch1, 36000, 120, 1, 0, 37000, 4, 300, 37000, kMarch1,
         false},
        {"299 s away: only the countdown moves", kMarch1, 36000, 250, 1, 0, 36299, 1, 0, 36000, kMarch1,
         false},
        {"120 s away", kMarch1, 36000, 250, 3, 0, 36120, 3, 130, 36000, kMarch1, false},
        {"clock set back 50 s", kMarch1, 36000, 280, 3, 0, 35950, 3, 300, 36000, kMarch1, false},
        {"same day, 8 lives, nothing due", kMarch1, 36000, 200, 8, 0, 36010, 5, 190, 36000, kMarch1, false},
        {"new day with no lives", kMarch1, 80000, 10, 0, 1, 100, 5, 10, 100, kMarch1 + 1, true},
        {"new day with 8 lives", kMarch1, 80000, 10, 8, 1, 100, 5, 10, 100, kMarch1 + 1, true},
        {"long absence", kMarch1, 100, 10, 0, 400, 5000, 5, 10, 5000, kMarch1 + 400, true},
        {"clock set back by days", kMarch1, 36000, 200, 2, -3, 37500, 5, 300, 37500, kMarch1, false},
        {"never stamped", 0, 0, 77, 2, 0, 50000, 2, 77, 0, 0, false},
    };
    for (const CatchUpCase& c : cases) {
        // Without a leftover file, its existence after the call shows whether this case saved.
        std::filesystem::remove(savePath());
        uiData::lastAllDays = c.stampedDay;
        uiData::lastSecs = c.stampedSecond;
        uiData::onLineSecond = c.countdown;
        uiData::HpNum = c.lives;
        clock_.setLocal(2024, 3, 1, 0, 0, 0);
        clock_.advance(double(c.nowDayOffset) * 86400 + c.nowSecond);

        uiData::catchUpLifeRefill();
        EXPECT_EQ(uiData::HpNum, c.expectLives) << c.what;
        EXPECT_EQ(uiData::onLineSecond, c.expectCountdown) << c.what;
        EXPECT_EQ(uiData::lastSecs, c.expectStampedSecond) << c.what;
        EXPECT_EQ(uiData::lastAllDays, c.expectStampedDay) << c.what;
        EXPECT_EQ(std::filesystem::exists(savePath()), c.saves) << c.what;
    }
}

// The 299 s empty the countdown from 100 to 0 but are one short of a life, so the catch-up adds
// none; the refill step then sees 0 and pays it.
TEST_F(LifeRefillTest, AClosedGameThatMissedALifeByASecondGetsItOnTheFirstRefillStep)
{
    uiData::lastAllDays = kMarch1;
    uiData::lastSecs = 36000;
    uiData::onLineSecond = 100;
    uiData::HpNum = 2;
    clock_.setLocal(2024, 3, 1, 10, 4, 59); // 299 s later
    uiData::catchUpLifeRefill();
    EXPECT_EQ(uiData::onLineSecond, 0);
    EXPECT_EQ(uiData::HpNum, 2);
    EXPECT_FALSE(std::filesystem::exists(savePath()));

    uiData::updateLifeRefill(); // the first frame of a screen with the life bar
    EXPECT_EQ(uiData::HpNum, 3);
    EXPECT_EQ(uiData::onLineSecond, 300);
    EXPECT_EQ(wordAt(saveBytes(), save_layout::kHpNum), 3);
    uiData::updateLifeRefill();
    EXPECT_EQ(uiData::HpNum, 3) << "one life, never more";
}

// With the clock at 36000, the time since INT32_MIN is over 2^31 seconds and does not fit 32 bits.
// In the second half the negative elapsed time is added to a countdown already at INT32_MAX, and
// the result must still be held at 300.
TEST_F(LifeRefillTest, CatchUpSurvivesCorruptStamps)
{
    uiData::lastAllDays = kMarch1;
    uiData::lastSecs = INT32_MIN;
    uiData::HpNum = INT32_MAX;
    uiData::catchUpLifeRefill();
    EXPECT_EQ(uiData::HpNum, 5);
    EXPECT_EQ(uiData::onLineSecond, 300);

    uiData::lastSecs = INT32_MAX;
    uiData::onLineSecond = INT32_MAX;
    uiData::catchUpLifeRefill();
    EXPECT_EQ(uiData::onLineSecond, 300);
}

TEST_F(LifeRefillTest, RefillStepAddsALifeOnlyBelowTheMaximumAndAlwaysSaves)
{
    struct Case {
        int32_t countdown, lives, expectLives, expectCountdown;
        bool saves;
    };
    for (const Case& c : {Case{0, 3, 4, 300, true}, Case{0, 4, 5, 300, true}, Case{0, 5, 5, 300, true},
                          Case{0, 8, 8, 300, true}, Case{-4, 0, 1, 300, true}, Case{1, 2, 2, 1, false},
                          Case{300, 2, 2, 300, false}}) {
        std::filesystem::remove(savePath());
        uiData::onLineSecond = c.countdown;
        uiData::HpNum = c.lives;
        uiData::updateLifeRefill();
        EXPECT_EQ(uiData::HpNum, c.expectLives) << c.countdown << "/" << c.lives;
        EXPECT_EQ(uiData::onLineSecond, c.expectCountdown) << c.countdown << "/" << c.lives;
        EXPECT_EQ(std::filesystem::exists(savePath()), c.saves) << c.countdown << "/" << c.lives;
        // The file must hold the new number, so the save has to come after the life is added.
        if (c.saves) {
            EXPECT_EQ(wordAt(saveBytes(), save_layout::kHpNum), c.expectLives);
        }
    }
}

TEST_F(LifeRefillTest, ARewardAboveTheMaximumStaysUntilLivesAreSpent)
{
    uiData::HpNum = 4;
    uiData::HpNum += 3; // the +3 life reward has no cap
    EXPECT_EQ(uiData::HpNum, 7);
    uiData::onLineSecond = 0;
    uiData::updateLifeRefill();
    EXPECT_EQ(uiData::HpNum, 7);
    EXPECT_TRUE(uiData::spendLife());
    EXPECT_TRUE(uiData::spendLife());
    EXPECT_TRUE(uiData::spendLife());
    // The refill above set the countdown back to 300, so it has to run out again. Three spent
    // lives leave 4, and only then does a refill add one.
    uiData::onLineSecond = 0;
    uiData::updateLifeRefill();
    EXPECT_EQ(uiData::HpNum, 5);
}

} // namespace
