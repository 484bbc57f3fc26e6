#pragma once
// The desktop's stand-in for an ad network's full-screen ad: a clearly
// labelled screen over the game that counts down a few seconds and has a
// close button. A rewarded video that runs to the end is "watched"; closing
// it first earns nothing. It stays on top of whatever scene runs (a screen may
// replace itself right after asking for a video) and swallows every touch.
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace diffcase::services {

class SimulatedAdScreen : public engine::Layer {
public:
    enum class Kind { RewardedVideo, Interstitial };
    // true when the ad ran to its end, false when it was closed first.
    using Finished = std::function<void(bool ranToTheEnd)>;
    static constexpr int kZOrder = 1 << 30;

    // Adds the screen to the running scene; null (finished not called) when no scene runs.
    static engine::RefPtr<SimulatedAdScreen> show(Kind kind, float seconds, Finished finished);

    ~SimulatedAdScreen() override;
    using Layer::init;
    bool init(Kind kind, float seconds, Finished finished);

    // The close button's action.
    void close() { finish(false); }
    bool isFinished() const { return finished_ == nullptr; }
    // The close button's centre in design space (for scripts and tests).
    engine::Vec2 closeButtonCentre() const;
    Kind kind() const { return kind_; }
    // The texts on show, top to bottom (the countdown as it reads now).
    std::vector<std::string> texts() const;

private:
    void tick(float dt);
    void finish(bool ranToTheEnd);
    std::string countdownText() const;

    Kind kind_ = Kind::RewardedVideo;
    float seconds_ = 1;
    float elapsed_ = 0;
    Finished finished_;
    std::string tickKey_;
    std::vector<std::string> fixedTexts_; // every text but the countdown
    engine::Sprite* countdown_ = nullptr;
    std::string shownCountdown_;
    engine::Node* progress_ = nullptr;
    engine::Node* closeButton_ = nullptr;
    float progressWidth_ = 0;
};

} // namespace diffcase::services
