#pragma once
// Ad pacing, the reward mailbox and the rewarded-video request. Main thread only.
//
// Pacing: the return interstitial may show only when more than minGapSeconds
// passed since the mark (the last ad start, or the last trip to the
// background), no ad is still showing, and the app really went away.
//
// Mailbox: one slot (RewardResult, curVideoRewardID). The ad service's outcome
// is written result first, then id; a new outcome overwrites an untaken one.
// Each screen takes only its own ids; an id of -1 means empty.
#include <cstdint>
#include <initializer_list>
#include <optional>

class ADsControl {
public:
    static ADsControl* getInstance();

    // Fields in order. Times are the wall clock in seconds.
    double minGapSeconds = 8.0;
    double markTime = 0.0;
    bool adShowing = false;
    bool wentBackground = false;

    // Called immediately before every showFullAd and showRewardAd.
    void setShowAdTime();
    // Called when the interstitial lead-in overlay is removed.
    void setCloseAdTime();
    // Called when the app goes to the background.
    void enterBackgroundSetFlag();
    // Called on a return after more than 45 s away; true when the return
    // interstitial should show. Clears adShowing and wentBackground.
    bool enterForegroundCanShowAd();
    // The return rule in one place: asks enterForegroundCanShowAd only when the
    // clock thread counted more than kLongAbsenceSeconds away.
    bool returnFromBackground(int32_t secondsAway);
    static constexpr int32_t kLongAbsenceSeconds = 45;

    static bool RewardResult;
    static int32_t curVideoRewardID;
    static constexpr int32_t kMailboxEmpty = -1;

    // The mailbox writer that the main menu installs in QMAdSDK::rewardAdCallback_.
    static void writeRewardResult(bool success, int rewardId);

    struct RewardOutcome {
        int rewardId;
        bool earned;
    };
    // The mailbox reader: takes the outcome when its id is one of ownedIds and
    // empties the mailbox; other ids stay for the screen that owns them.
    static std::optional<RewardOutcome> takeReward(std::initializer_list<int> ownedIds);

    // Asks for a rewarded video: nothing when none is ready (false); otherwise
    // marks the ad start and shows it. The outcome arrives later in the mailbox.
    static bool requestRewardVideo(int rewardId);

    // Between a won level and its win screen: asks hasFullAd(2) every time;
    // true when it answers yes and the level is the fifth or later (map id 4 on).
    static bool winInterstitialDue(int mapId);
    static constexpr int kFirstMapWithWinInterstitial = 4;

    // Back to the state at construction, mailbox emptied. For tests.
    static void resetForTests();

private:
    ADsControl() = default;
};

// Reward ids.
enum RewardId : int {
    kRewardCoins = 0,     // 200 coins: coin shop or win screen
    kRewardLife = 2,      // one life: life shop
    kRewardHint = 3,      // a hint: play scene
    kRewardExtraTime = 4, // extra time: play scene
    kRewardLivesMenu = 6, // three lives, asked by the main menu, taken by the play scene
    kRewardLivesMap = 7,  // three lives, asked by the level map, taken by the play scene
};
