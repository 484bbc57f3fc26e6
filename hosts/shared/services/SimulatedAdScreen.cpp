#include "hosts/shared/services/SimulatedAdScreen.h"

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "hosts/shared/services/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace diffcase::services {
namespace {

constexpr engine::Color4B kBackdrop{16, 24, 48, 235};
constexpr engine::Color4B kPaper{240, 236, 224, 255};
constexpr engine::Color4B kBrass{181, 140, 60, 255};
constexpr engine::Color4B kTrack{200, 194, 178, 255};
constexpr engine::Color3B kInk{16, 24, 48};
constexpr float kPanelWidth = 620, kPanelHeight = 560;

// The returned pointer is borrowed: the parent holds the sprite once the local reference is gone.
engine::Sprite* addText(engine::Node* parent, const std::string& text, int scale, engine::Vec2 centre)
{
    auto sprite = makeTextSprite(text, scale);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(centre);
    sprite->setColor(kInk);
    parent->addChild(sprite.get());
    return sprite.get();
}

} // namespace

// Returns null when no scene is running or init refuses, and then the finished callback never
// runs. Otherwise both the scene and the caller hold the screen.
engine::RefPtr<SimulatedAdScreen> SimulatedAdScreen::show(Kind kind, float seconds, Finished finished)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto screen = engine::makeRef<SimulatedAdScreen>(kind, seconds, std::move(finished));
    if (!screen) return nullptr;
    scene->addChild(screen.get(), kZOrder);
    return screen;
}

bool SimulatedAdScreen::init(Kind kind, float seconds, Finished finished)
{
    if (!Layer::init() || !finished) return false;
    kind_ = kind;
    // The lower bound keeps the division by seconds_ in tick away from zero.
    seconds_ = std::max(seconds, 0.1f);
    finished_ = std::move(finished);
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    setContentSize(visible);
    setPosition(origin);

    auto backdrop = engine::LayerColor::create(kBackdrop, visible.width, visible.height);
    addChild(backdrop.get());

    const engine::Vec2 centre(visible.width / 2, visible.height / 2);
    constexpr float kFrame = 6;
    // Added before the panel and 6 units larger on each side, 632 by 572, so that its rim shows as
    // a border around the paper.
    auto frame = engine::LayerColor::create(kBrass, kPanelWidth + 2 * kFrame, kPanelHeight + 2 * kFrame);
    frame->setPosition(centre.x - kPanelWidth / 2 - kFrame, centre.y - kPanelHeight / 2 - kFrame);
    addChild(frame.get());
    auto panel = engine::LayerColor::create(kPaper, kPanelWidth, kPanelHeight);
    panel->setPosition(centre.x - kPanelWidth / 2, centre.y - kPanelHeight / 2);
    addChild(panel.get());
    const float cx = kPanelWidth / 2;

    const bool video = kind_ == Kind::RewardedVideo;
    fixedTexts_ = {"SIMULATED", video ? "REWARDED VIDEO" : "INTERSTITIAL", "DESKTOP BUILD - NOT A REAL AD",
                   video ? "CLOSE - NO REWARD" : "CLOSE"};
    addText(panel.get(), fixedTexts_[0], 7, {cx, 480});
    addText(panel.get(), fixedTexts_[1], 7, {cx, 405});
    addText(panel.get(), fixedTexts_[2], 3, {cx, 340});
    shownCountdown_ = countdownText();
    countdown_ = addText(panel.get(), shownCountdown_, 4, {cx, 270});

    // 620 - 120 leaves a track of 500 units, which starts at 60 and so has equal margins. The bar
    // starts at the same spot with width 0 and grows over it.
    progressWidth_ = kPanelWidth - 120;
    auto track = engine::LayerColor::create(kTrack, progressWidth_, 16);
    track->setPosition(60, 210);
    panel->addChild(track.get());
    auto bar = engine::LayerColor::create(kBrass, 0, 16);
    bar->setPosition(60, 210);
    panel->addChild(bar.get());
    progress_ = bar.get();

    constexpr float kButtonWidth = 480, kButtonHeight = 90;
    auto button = engine::LayerColor::create(kBrass, kButtonWidth, kButtonHeight);
    button->setPosition(cx - kButtonWidth / 2, 70);
    panel->addChild(button.get());
    addText(button.get(), fixedTexts_[3], 4, {kButtonWidth / 2, kButtonHeight / 2});
    closeButton_ = button.get();

    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // Claims each touch offered, wherever it lands; with swallowing on, the game underneath does
    // not react to it.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // The place where the finger lifts decides, not where it went down. The point is converted to
    // the button's own space, so the test rectangle starts at 0, 0.
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 local = closeButton_->convertToNodeSpace(touch->getLocation());
        const engine::Size size = closeButton_->getContentSize();
        if (engine::Rect(0, 0, size.width, size.height).containsPoint(local)) close();
    };
    director->getEventDispatcher().addListener(listener.get(), this);

    // Driven by a callback that belongs to no node, so that it keeps running
    // while the screen moves from a replaced scene to the next one. It holds
    // no reference: the screen's parent and its service keep it, and the
    // destructor takes the callback away.
    char key[64];
    // The address makes the key differ between screens alive at the same time, so unscheduling one
    // leaves the other's callback running.
    std::snprintf(key, sizeof key, "simulated-ad-screen-%p", static_cast<void*>(this));
    tickKey_ = key;
    director->getScheduler().schedule([this](float dt) { tick(dt); }, nullptr, 0,
                                      engine::Scheduler::kRepeatForever, 0, tickKey_);
    return true;
}

// The key is empty when init gave up before scheduling. Otherwise the callback has to go, because
// it captures a plain this pointer.
SimulatedAdScreen::~SimulatedAdScreen()
{
    if (!tickKey_.empty()) engine::Director::getInstance()->getScheduler().unschedule(tickKey_, nullptr);
}

engine::Vec2 SimulatedAdScreen::closeButtonCentre() const
{
    const engine::Size size = closeButton_->getContentSize();
    return closeButton_->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Listed from the top of the panel to the bottom, with the countdown worked out afresh from the
// elapsed time.
std::vector<std::string> SimulatedAdScreen::texts() const
{
    return {fixedTexts_[0], fixedTexts_[1], fixedTexts_[2], countdownText(), fixedTexts_[3]};
}

std::string SimulatedAdScreen::countdownText() const
{
    const int left = int(std::ceil(std::max(0.0f, seconds_ - elapsed_)));
    return (kind_ == Kind::RewardedVideo ? "REWARD IN " : "CLOSES IN ") + std::to_string(left) + " S";
}

void SimulatedAdScreen::tick(float dt)
{
    if (isFinished()) return;
    // A scene that takes over at the end of this frame gets the screen now, so
    // that no frame is drawn without it.
    auto* director = engine::Director::getInstance();
    engine::Scene* top = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    if (top && getScene() != top) {
        // Leaving the old parent drops its reference, so this one keeps the screen alive until the
        // new scene holds it. Passing false skips the clean-up, since the screen carries on.
        engine::RefPtr<SimulatedAdScreen> keep(this);
        removeFromParentAndCleanup(false);
        top->addChild(this, kZOrder);
    }
    elapsed_ += dt;
    const std::string countdown = countdownText();
    if (countdown != shownCountdown_) { // a new texture only when the text changes
        shownCountdown_ = countdown;
        setSpriteText(*countdown_, countdown, 4);
    }
    // The last frame usually overshoots: 5.1 of 5 seconds would give 1.02, and the cap keeps the
    // bar within its track.
    const float done = std::min(1.0f, elapsed_ / seconds_);
    progress_->setContentSize({progressWidth_ * done, 16});
    if (elapsed_ >= seconds_) finish(true);
}

void SimulatedAdScreen::finish(bool ranToTheEnd)
{
    if (isFinished()) return;
    engine::RefPtr<SimulatedAdScreen> keep(this); // the parent and the service let go below
    // The callback is taken out and the member cleared first, so a second call made from below
    // stops at the check above and the result is reported once. The explicit null is needed
    // because a moved-from std::function has an unspecified value.
    Finished finished = std::move(finished_);
    finished_ = nullptr;
    engine::Director::getInstance()->getScheduler().unschedule(tickKey_, nullptr);
    removeFromParent();
    // Comes last, when the screen is already unscheduled and off the scene, so the callback can
    // show another one straight away.
    finished(ranToTheEnd);
}

} // namespace diffcase::services
