#pragma once
// The game's side of the Java ad service "com.qm.ad.QMAd": its six static
// methods, and the slot through which a rewarded video's outcome comes back.
// A method that cannot be resolved is skipped with the "does not exist" log
// line; a query then answers false. Main thread.
#include <functional>

class QMAdSDK {
public:
    // Filled by the main menu with the reward mailbox writer; empty at start.
    // Called on the main thread with (success, reward id); an empty slot drops the outcome.
    static std::function<void(bool, int)> rewardAdCallback_;

    static void closeBannerAd();
    static void showBannerAd(int kind = 0);
    static bool hasFullAd(int kind = 2);
    static void showFullAd(int kind = 2);
    static bool hasRewardAd();
    static void showRewardAd(int rewardId);
};
