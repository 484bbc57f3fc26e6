/*
 * Plays the part of an ad network for the game: it answers whether an ad is ready, puts up a timed
 * screen when one is asked for, and passes a video's outcome to a native callback. Calls arrive
 * through the handlers that registerIn adds, which hold the service only weakly. The member
 * screen_ ties the rest together: while it is set, the readiness queries answer no and a further
 * show request is refused, and the screen's finish callback clears it. Interstitials end there,
 * while rewarded videos go on to report.
 */
#include "hosts/shared/services/SimulatedAdService.h"

#include "engine/platform/Log.h"

#include <thread>

namespace diffcase::services {

using engine::JniValue;

// The match is exact and case-sensitive: "never" gives Never, while "Never" or an empty text gives
// nullopt and leaves the choice to the caller.
std::optional<AdsMode> parseAdsMode(std::string_view text)
{
    if (text == "available") return AdsMode::Available;
    if (text == "never") return AdsMode::Never;
    if (text == "failing") return AdsMode::Failing;
    return std::nullopt;
}

SimulatedAdService::SimulatedAdService(AdsMode mode, RewardResultNative rewardResult)
    : mode_(mode), rewardResult_(rewardResult)
{
}

void SimulatedAdService::registerIn(engine::NativeRegistry& registry)
{
    constexpr const char* cls = "com.qm.ad.QMAd";
    // weak_from_this yields something usable only once a shared_ptr owns the service, so
    // registration cannot move into the constructor. Without an owner, the handlers would act as
    // if the service were gone.
    std::weak_ptr<SimulatedAdService> weak = weak_from_this();
    // A service that is gone does nothing and answers no.
    auto with = [weak](auto body) {
        return [weak, body](std::span<const JniValue> args) -> JniValue {
            // The locked pointer lives until the body returns, so the service cannot be destroyed
            // in the middle of a call.
            if (auto service = weak.lock()) return body(*service, args);
            return JniValue();
        };
    };
    auto query = [weak](auto body) {
        return [weak, body](std::span<const JniValue> args) -> JniValue {
            auto service = weak.lock();
            // The && skips the body when the service is gone and still yields a bool, so a Z
            // method gets false and not the empty value that "with" returns.
            return JniValue(service && body(*service, args));
        };
    };
    // Relies on the (I) in the signatures it is used with: the argument count is not checked, and
    // std::get throws if the value holds another type.
    auto intArg = [](std::span<const JniValue> args) { return std::get<int32_t>(args[0]); };
    registry.add(cls, "closeBannerAd", "()V", with([](SimulatedAdService& s, auto) {
                     s.closeBannerAd();
                     return JniValue();
                 }));
    registry.add(cls, "showBannerAd", "(I)V", with([intArg](SimulatedAdService& s, auto args) {
                     s.showBannerAd(intArg(args));
                     return JniValue();
                 }));
    registry.add(cls, "hasFullAd", "(I)Z",
                 query([intArg](SimulatedAdService& s, auto args) { return s.hasFullAd(intArg(args)); }));
    registry.add(cls, "showFullAd", "(I)V", with([intArg](SimulatedAdService& s, auto args) {
                     s.showFullAd(intArg(args));
                     return JniValue();
                 }));
    registry.add(cls, "hasRewardAd", "()Z",
                 query([](SimulatedAdService& s, auto) { return s.hasRewardAd(); }));
    registry.add(cls, "showRewardAd", "(I)V", with([intArg](SimulatedAdService& s, auto args) {
                     s.showRewardAd(intArg(args));
                     return JniValue();
                 }));
}

void SimulatedAdService::closeBannerAd()
{
    if (bannerShown_) engine::log("ads: banner hidden");
    bannerShown_ = false;
}

void SimulatedAdService::showBannerAd(int kind)
{
    // Logged only on the change from hidden to shown. A second call with another kind leaves no
    // trace, as the kind is not stored.
    if (!bannerShown_) engine::log("ads: banner %d shown (simulated)", kind);
    bannerShown_ = true;
}

// Failing answers true here although showFullAd will refuse, so the caller meets an ad that was
// promised but does not appear.
bool SimulatedAdService::hasFullAd(int) const { return mode_ != AdsMode::Never && !screen_; }

void SimulatedAdService::showFullAd(int kind)
{
    if (mode_ != AdsMode::Available || screen_) {
        engine::log("ads: interstitial %d could not be shown", kind);
        return;
    }
    engine::log("ads: simulated interstitial %d shown", kind);
    std::weak_ptr<SimulatedAdService> weak = weak_from_this();
    // The callback captures a weak pointer because the service owns the screen and the screen owns
    // the callback; a strong one would close an ownership cycle.
    screen_ =
        SimulatedAdScreen::show(SimulatedAdScreen::Kind::Interstitial, kInterstitialSeconds, [weak](bool) {
            engine::log("ads: simulated interstitial closed");
            if (auto self = weak.lock()) self->screen_ = nullptr;
        });
}

bool SimulatedAdService::hasRewardAd() const { return mode_ != AdsMode::Never && !screen_; }

void SimulatedAdService::showRewardAd(int rewardId)
{
    // Also refuses a second video while any ad is up. The refusal is reported before this call
    // returns: in Failing mode, video 7 gives rewardResult(nullptr, nullptr, 0, 7).
    if (mode_ != AdsMode::Available || screen_) {
        engine::log("ads: rewarded video %d failed to play", rewardId);
        report(false, rewardId);
        return;
    }
    engine::log("ads: simulated rewarded video %d started", rewardId);
    std::weak_ptr<SimulatedAdService> weak = weak_from_this();
    screen_ = SimulatedAdScreen::show(SimulatedAdScreen::Kind::RewardedVideo, kVideoSeconds,
                                      [weak, rewardId](bool watched) {
                                          engine::log("ads: simulated rewarded video %d %s", rewardId,
                                                      watched ? "watched" : "closed, no reward");
                                          if (auto self = weak.lock()) {
                                              // Cleared before the report, so that game code
                                              // reacting to the outcome already finds hasRewardAd
                                              // true again.
                                              self->screen_ = nullptr;
                                              self->report(watched, rewardId);
                                          }
                                      });
    // show does not call the callback when it returns null, so this is the only report for that
    // request.
    if (!screen_) report(false, rewardId); // no scene to show it over
}

void SimulatedAdService::report(bool success, int rewardId)
{
    if (!rewardResult_) {
        engine::log("ads: no rewardResult bound; outcome of video %d dropped", rewardId);
        return;
    }
    // A local copy lets the thread's lambda capture plain values and not the service itself.
    RewardResultNative rewardResult = rewardResult_;
#ifdef __EMSCRIPTEN__
    // A browser page without shared memory has no second thread: the outcome is
    // reported from here, and still reaches the game through its main-thread queue.
    rewardResult(nullptr, nullptr, success ? 1 : 0, rewardId);
#else
    // Ad networks report on a thread of their own; so does this one.
    std::thread reporter(
        [rewardResult, success, rewardId] { rewardResult(nullptr, nullptr, success ? 1 : 0, rewardId); });
    // Waits for the callback to return, so rewardResult must not itself wait for the calling
    // thread, or both would hang. Destroying a thread that was not joined would end the program.
    reporter.join();
#endif
}

} // namespace diffcase::services
