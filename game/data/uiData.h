#pragma once
// The player's progress and the few values that screens share. Every field is
// class-wide; getInstance() exists so that the first call loads the save file
// and brings the day counters up to date. Nothing here writes the save file
// except the two life rules, which save as the rules require; a screen that
// changes a saved field calls uiRms::writeRMS() itself.
//
// Map ids run 0..199 (chapter = id / 10, level = id % 10, shown as id + 1);
// the tables have room for 500. mapInfo: 0 locked, 1 open, n >= 2 won n - 1
// times. mapClueInfo[chapter][k - 1] is 1 once clue k of the chapter is found.
#include <array>
#include <atomic>
#include <cstdint>

// The clock thread shares its counters with the main thread without a lock.
static_assert(std::atomic<int32_t>::is_always_lock_free);

class uiData {
public:
    static constexpr int kMapSlots = 500;
    static constexpr int kLevelCount = 200;
    static constexpr int kCluesPerChapter = 5;
    static constexpr int kMaxLives = 5;
    static constexpr int kLifeRefillSeconds = 300;

    // The store, loading the save on the first call. Never destroyed.
    static uiData* getInstance();
    // Forgets the store and puts every field back to its default, so that the
    // next getInstance() loads again. For tests.
    static void resetForTests();

    // Saved fields, in the order of the save file.
    static int32_t teachIndex;
    static bool firstRate;
    static int32_t highScore;
    static int32_t curCoin;
    static int32_t curZuan;
    static int32_t loginDays;
    static int32_t lastAllDays;
    static int32_t lastSecs;
    static std::atomic<int32_t> onLineSecond; // life countdown, stepped by the clock thread
    static int32_t curMapID;
    static std::array<int32_t, kMapSlots> mapInfo;
    static std::array<std::array<int32_t, kCluesPerChapter>, kMapSlots> mapClueInfo;
    static int32_t HpNum;

    // Fields of this run only.
    static int32_t ThemeID;
    static std::atomic<int32_t> timeBackGround; // seconds since the app last went to the background
    static int32_t mobile_Screen_Width;
    static int32_t mobile_Screen_Height;
    static bool mobile_NeedUpUI;
    static int32_t mobileOffY;
    static int32_t curModeID;

    static int32_t getCoins() { return curCoin; }
    // Refuses (false, coins unchanged) when the result would be negative.
    static bool addCoins(int delta);
    static void setCurMapID(int mapId) { curMapID = mapId; }
    static int32_t getCurMapID() { return curMapID; }
    static void openMap(int mapId);
    // False outside 0..499; true when the level is open or won.
    static bool checkMap(int mapId);
    // The highest open id from 499 down to 1; 0 when none is.
    static int32_t getLastOpenMapID();

    // The win rule without the save: count a win for curMapID, then move to
    // the next level and open it (nothing opens after the last level).
    static void winCurrentLevel();
    // At start-up: when the highest open level has been won, open the one
    // after it and make it current.
    static void resumeProgress();
    // Clue k (1..5) of the current chapter was found.
    static void markClueFound(int clueNumber);

    // Lives: -1 when there is one (false when there is none).
    static bool spendLife();
    // Lives: +n, the total capped at kMaxLives (a purchase or a refill).
    static void addLivesCapped(int n);
    // Stamps lastAllDays (and with the second also lastSecs) with now.
    static void stampDay();
    static void stampDayAndSecond();

    // Every frame on a screen with the coin and life bar: when the countdown
    // has run out, restart it, add a life if below the maximum, and save.
    static void updateLifeRefill();
    // Once at launch: refill for the time the game was closed (all lives on a
    // new day). Saves only on a new day.
    static void catchUpLifeRefill();

private:
    uiData();
    static void applyDefaults();
};
