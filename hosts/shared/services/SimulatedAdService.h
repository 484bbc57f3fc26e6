#pragma once
// The desktop's ad service, answering the six static methods of the Java ad
// class from the native registry. Videos and interstitials are simulated
// screens over the game; a video's outcome is reported from another thread
// through the native rewardResult it was bound to, as an ad network would.
#include "engine/platform/jni/JniAbi.h"
#include "engine/platform/jni/NativeRegistry.h"
#include "hosts/shared/services/SimulatedAdScreen.h"

#include <memory>
#include <optional>
#include <string_view>

namespace diffcase::services {

enum class AdsMode {
    Available, // videos and interstitials are ready and show when asked
    Never,     // nothing is ever ready
    Failing,   // said to be ready, but showing fails: videos report no reward at once
};
// "available", "never", "failing".
std::optional<AdsMode> parseAdsMode(std::string_view text);

// The shape of the Java class's native rewardResult(boolean, int).
using RewardResultNative = void (*)(JNIEnv*, jclass, jboolean, jint);

class SimulatedAdService : public std::enable_shared_from_this<SimulatedAdService> {
public:
    static constexpr float kVideoSeconds = 3.0f;
    static constexpr float kInterstitialSeconds = 2.0f;

    SimulatedAdService(AdsMode mode, RewardResultNative rewardResult);
    // Registers the six methods under "com.qm.ad.QMAd".
    void registerIn(engine::NativeRegistry& registry);

    void closeBannerAd();
    void showBannerAd(int kind);
    bool hasFullAd(int kind) const;
    void showFullAd(int kind);
    bool hasRewardAd() const;
    void showRewardAd(int rewardId);

    bool isBannerShown() const { return bannerShown_; }
    // The simulated screen on show, if any.
    SimulatedAdScreen* currentScreen() const { return screen_.get(); }

private:
    void report(bool success, int rewardId);

    AdsMode mode_;
    RewardResultNative rewardResult_;
    bool bannerShown_ = false;
    engine::RefPtr<SimulatedAdScreen> screen_;
};

} // namespace diffcase::services
