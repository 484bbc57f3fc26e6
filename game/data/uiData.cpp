/*
 * Holds progress in static fields that the rule functions change in place. The first getInstance()
 * call sets defaults, loads the save over them and then lets uiDataTime bring its counters up to
 * date. The level rules share mapInfo and curMapID: a win raises the level's count and opens the
 * next level, and resumeProgress() does that opening at start-up when it has not happened yet.
 */
#include "game/data/uiData.h"

#include "game/data/MyDate.h"
#include "game/data/uiDataTime.h"
#include "game/data/uiRms.h"

#include <climits>
#include <memory>

int32_t uiData::teachIndex = 0;
bool uiData::firstRate = false;
int32_t uiData::highScore = 0;
int32_t uiData::curCoin = 0;
int32_t uiData::curZuan = 100;
int32_t uiData::loginDays = 0;
int32_t uiData::lastAllDays = 0;
int32_t uiData::lastSecs = 0;
std::atomic<int32_t> uiData::onLineSecond{uiData::kLifeRefillSeconds};
int32_t uiData::curMapID = 0;
// Names only the first element, so level 0 starts open and the other slots start at 0, locked.
std::array<int32_t, uiData::kMapSlots> uiData::mapInfo = {1};
std::array<std::array<int32_t, uiData::kCluesPerChapter>, uiData::kMapSlots> uiData::mapClueInfo = {};
int32_t uiData::HpNum = uiData::kMaxLives;

int32_t uiData::ThemeID = 0;
std::atomic<int32_t> uiData::timeBackGround{0};
int32_t uiData::mobile_Screen_Width = 720;
int32_t uiData::mobile_Screen_Height = 1280;
bool uiData::mobile_NeedUpUI = false;
int32_t uiData::mobileOffY = 0;
int32_t uiData::curModeID = 0;

namespace {
std::unique_ptr<uiData>& storeSlot()
{
    static std::unique_ptr<uiData> store;
    return store;
}

bool isMapId(int mapId) { return mapId >= 0 && mapId < uiData::kMapSlots; }
} // namespace

uiData::uiData()
{
    // The legacy template tables (equipment, weapons, jewel-board modes) are
    // not kept: no screen of this game uses them.
    curCoin = 0;
    curZuan = 100;
    mapInfo.fill(0);
    mapInfo[0] = 1;
    for (auto& row : mapClueInfo) row.fill(0);
    curMapID = 0;
}

uiData* uiData::getInstance()
{
    auto& store = storeSlot();
    if (!store) {
        store.reset(new uiData());
        // The slot is already filled here, so a getInstance() call made during the load returns
        // this store instead of starting a second load. The counters are adjusted last because
        // they work on the loaded values.
        uiRms::readRMS();
        uiDataTime::initAfterReadRms();
    }
    return store.get();
}

void uiData::resetForTests()
{
    storeSlot().reset();
    applyDefaults();
    uiDataTime::resetForTests();
}

void uiData::applyDefaults()
{
    teachIndex = 0;
    firstRate = false;
    highScore = 0;
    curCoin = 0;
    curZuan = 100;
    loginDays = 0;
    lastAllDays = 0;
    lastSecs = 0;
    onLineSecond = kLifeRefillSeconds;
    curMapID = 0;
    mapInfo.fill(0);
    mapInfo[0] = 1;
    for (auto& row : mapClueInfo) row.fill(0);
    HpNum = kMaxLives;
    ThemeID = 0;
    timeBackGround = 0;
    mobile_Screen_Width = 720;
    mobile_Screen_Height = 1280;
    mobile_NeedUpUI = false;
    mobileOffY = 0;
    curModeID = 0;
}

bool uiData::addCoins(int delta)
{
    // Computed wide: a sum that leaves the 32-bit range is refused like a negative one.
    int64_t sum = int64_t(curCoin) + delta;
    if (sum < 0 || sum > INT32_MAX) return false;
    curCoin = int32_t(sum);
    return true;
}

void uiData::openMap(int mapId)
{
    if (isMapId(mapId)) mapInfo[mapId] = 1;
}

bool uiData::checkMap(int mapId) { return isMapId(mapId) && mapInfo[mapId] > 0; }

int32_t uiData::getLastOpenMapID()
{
    // Stops at 1, so a result of 0 covers both "only level 0 is open" and "none is open".
    for (int id = kMapSlots - 1; id >= 1; --id)
        if (mapInfo[id] > 0) return id;
    return 0;
}

void uiData::winCurrentLevel()
{
    // curMapID comes from the save file unchecked; an id outside the table is left alone.
    if (!isMapId(curMapID)) return;
    if (mapInfo[curMapID] < INT32_MAX) ++mapInfo[curMapID];
    // Level 198 moves on to 199, but 199 stays current after a win. The first win of level 12
    // turns its 1 into 2 and opens 13; a replay finds 13 open and leaves its count alone.
    if (curMapID <= kLevelCount - 2) {
        ++curMapID;
        if (!checkMap(curMapID)) openMap(curMapID);
    }
}

void uiData::resumeProgress()
{
    int32_t last = getLastOpenMapID();
    // A value of 2 means one win: if 41 is the highest open level and holds 2, level 42 opens and
    // becomes current; if it holds 1, nothing changes.
    if (last <= kLevelCount - 2 && mapInfo[last] >= 2 && !checkMap(last + 1)) {
        openMap(last + 1);
        curMapID = last + 1;
    }
}

void uiData::markClueFound(int clueNumber)
{
    if (clueNumber < 1 || clueNumber > kCluesPerChapter || !isMapId(curMapID)) return;
    // Clues belong to the chapter, not the level: clue 2 found on map 37 sets row 3, column 1.
    mapClueInfo[curMapID / 10][clueNumber - 1] = 1;
}

bool uiData::spendLife()
{
    if (HpNum < 1) return false;
    --HpNum;
    return true;
}

void uiData::addLivesCapped(int n)
{
    int64_t lives = int64_t(HpNum) + n;
    HpNum = int32_t(lives > kMaxLives ? kMaxLives : lives);
}

void uiData::stampDay() { lastAllDays = calendar::today(); }

void uiData::stampDayAndSecond()
{
    // Day and second come from one reading of the clock, so a midnight between two readings cannot
    // pair the old day with a new second.
    MyDate now = calendar::now();
    lastAllDays = calendar::dayNumber(now);
    lastSecs = calendar::secondOfDay(now);
}
