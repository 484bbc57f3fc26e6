// The player state store: defaults, coins, level progress, the win rule,
// resuming at start-up and clue flags.
#include "DataTestSupport.h"

namespace {

using PlayerStateTest = DataTest;

// The expected values are the defaults that stand when no save file is found: level 0 open, every
// other one locked.
TEST_F(PlayerStateTest, AFreshStoreStartsAtTheFirstLevelWithFullLives)
{
    uiData* store = uiData::getInstance();
    EXPECT_EQ(store, uiData::getInstance());
    EXPECT_EQ(uiData::getCoins(), 0);
    EXPECT_EQ(uiData::curZuan, 100);
    EXPECT_EQ(uiData::HpNum, 5);
    EXPECT_EQ(uiData::onLineSecond, 300);
    EXPECT_EQ(uiData::getCurMapID(), 0);
    EXPECT_TRUE(uiData::checkMap(0));
    EXPECT_FALSE(uiData::checkMap(1));
    EXPECT_EQ(uiData::getLastOpenMapID(), 0);
    for (const auto& row : uiData::mapClueInfo)
        for (int32_t flag : row) ASSERT_EQ(flag, 0);
}

// A change is refused whole, leaving the balance as it was, when the result would be below zero or
// above INT32_MAX. A negative balance can therefore only be left in one step: -250 + 200 is
// refused, -250 + 300 gives 50.
TEST_F(PlayerStateTest, CoinsNeverGoNegativeOrOverflow)
{
    struct Case {
        int32_t coins;
        int delta;
        bool accepted;
        int32_t after;
    };
    for (const Case& c : {Case{999, -1000, false, 999}, Case{1000, -1000, true, 0}, Case{0, 25, true, 25},
                          Case{-250, 200, false, -250}, Case{-250, 300, true, 50},
                          Case{INT32_MAX, 1, false, INT32_MAX}, Case{-5, INT32_MIN, false, -5}}) {
        uiData::curCoin = c.coins;
        EXPECT_EQ(uiData::addCoins(c.delta), c.accepted) << c.coins << " + " << c.delta;
        EXPECT_EQ(uiData::curCoin, c.after) << c.coins << " + " << c.delta;
    }
}

// The table has 500 slots, more than the 200 playable levels, and the lookups accept all of them:
// 499 is valid, 500 and -1 are not.
TEST_F(PlayerStateTest, CheckMapIsFalseOutsideTheTable)
{
    uiData::mapInfo[499] = 2;
    EXPECT_TRUE(uiData::checkMap(499));
    EXPECT_FALSE(uiData::checkMap(500));
    EXPECT_FALSE(uiData::checkMap(-1));
    uiData::openMap(500); // ignored, not written past the table
    uiData::openMap(-1);
    EXPECT_EQ(uiData::getLastOpenMapID(), 499);
}

// A slot holds 0 for locked, 1 for open and one more for each win, so 4 means three wins.
TEST_F(PlayerStateTest, WinningCountsWinsAndOpensTheNextLevelOnce)
{
    uiData::winCurrentLevel();
    EXPECT_EQ(uiData::mapInfo[0], 2);
    EXPECT_EQ(uiData::curMapID, 1);
    EXPECT_EQ(uiData::mapInfo[1], 1);
    EXPECT_EQ(uiData::getLastOpenMapID(), 1);

    uiData::mapInfo[5] = 1;
    uiData::mapInfo[6] = 0;
    // A win moves the current level on, so it is set back to 5 before each win that should count
    // there.
    uiData::curMapID = 5;
    uiData::winCurrentLevel();
    EXPECT_EQ(uiData::mapInfo[6], 1);
    uiData::mapInfo[6] = 4; // won three times meanwhile
    uiData::curMapID = 5;
    uiData::winCurrentLevel();
    EXPECT_EQ(uiData::mapInfo[5], 3);
    EXPECT_EQ(uiData::mapInfo[6], 4) << "a won level is never set back to open";
}

// Level 199 is the last playable one. Slot 200 exists in the table, so the stop has to come from
// the level count, not from the table's size.
TEST_F(PlayerStateTest, WinningTheLastLevelOpensNothing)
{
    uiData::curMapID = 199;
    uiData::mapInfo[199] = 1;
    uiData::winCurrentLevel();
    EXPECT_EQ(uiData::mapInfo[199], 2);
    EXPECT_EQ(uiData::mapInfo[200], 0);
    EXPECT_EQ(uiData::curMapID, 199);
}

TEST_F(PlayerStateTest, ACurrentLevelOutsideTheTableIsLeftAlone)
{
    const auto before = uiData::mapInfo;
    for (int32_t id : {-1, 500, INT32_MAX}) {
        uiData::curMapID = id;
        uiData::winCurrentLevel();
        uiData::markClueFound(3);
        EXPECT_EQ(uiData::curMapID, id);
    }
    EXPECT_EQ(uiData::mapInfo, before);
}

// Only the highest open level matters. If its slot is 2 or more, the next level is opened and
// becomes current; if it is 1, the current level stays at 0, even though level 1 is open.
TEST_F(PlayerStateTest, ResumingOpensTheLevelAfterTheHighestWonOne)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int32_t>> states;
        int32_t expectCurrent;
        int opened; // -1: nothing opened
    };
    const Case cases[] = {
        {"highest open level won", {{0, 2}, {1, 2}, {2, 3}}, 3, 3},
        {"highest open level not yet won", {{0, 2}, {1, 1}}, 0, -1},
        {"fresh", {}, 0, -1},
        {"last level won", {{198, 2}, {199, 2}}, 0, -1},
    };
    for (const Case& c : cases) {
        uiData::resetForTests();
        for (auto [id, state] : c.states) uiData::mapInfo[id] = state;
        uiData::resumeProgress();
        EXPECT_EQ(uiData::curMapID, c.expectCurrent) << c.what;
        if (c.opened >= 0) {
            EXPECT_EQ(uiData::mapInfo[c.opened], 1) << c.what;
        }
        EXPECT_EQ(uiData::mapInfo[200], 0) << c.what;
    }
}

// The row is the level divided by ten and the column the clue number less one, so level 47 and
// clue 3 give [4][2]. Clue numbers run from 1 to 5.
TEST_F(PlayerStateTest, AClueIsStoredUnderTheChapterOfTheCurrentLevel)
{
    uiData::curMapID = 47;
    uiData::markClueFound(3);
    EXPECT_EQ(uiData::mapClueInfo[4][2], 1);
    uiData::markClueFound(0); // not a clue number
    uiData::markClueFound(6);
    // Summing the whole table also catches a refused number that lands in a neighbouring row.
    int found = 0;
    for (const auto& row : uiData::mapClueInfo)
        for (int32_t flag : row) found += flag;
    EXPECT_EQ(found, 1);
}

TEST_F(PlayerStateTest, LivesAreSpentDownToZeroAndPurchasesCapAtFive)
{
    uiData::HpNum = 1;
    EXPECT_TRUE(uiData::spendLife());
    EXPECT_FALSE(uiData::spendLife());
    EXPECT_EQ(uiData::HpNum, 0);
    uiData::addLivesCapped(5);
    EXPECT_EQ(uiData::HpNum, 5);
    uiData::HpNum = 4;
    uiData::addLivesCapped(1);
    uiData::addLivesCapped(1);
    EXPECT_EQ(uiData::HpNum, 5);
}

// stampDay leaves the second at 0, while stampDayAndSecond also writes the second of the day: 23 *
// 3600 + 59 * 60 + 59 = 86399.
TEST_F(PlayerStateTest, StampsCarryTodayAndTheSecondNow)
{
    clock_.setLocal(2024, 1, 1, 23, 59, 59);
    uiData::stampDay();
    EXPECT_EQ(uiData::lastAllDays, 738885);
    EXPECT_EQ(uiData::lastSecs, 0);
    uiData::stampDayAndSecond();
    EXPECT_EQ(uiData::lastSecs, 86399);
}

} // namespace
