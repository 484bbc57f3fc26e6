#include "hosts/desktop/Autoplay.h"

#include "game/data/uiData.h"

namespace diffcase::host {

namespace {

ScriptStep step(ScriptStep::Kind kind, int frames)
{
    ScriptStep s;
    s.kind = kind;
    s.frames = frames;
    return s;
}

} // namespace

void Autoplay::plan(ScriptTarget& target, int settleFrames)
{
    using Kind = ScriptStep::Kind;
    std::vector<ScriptStep> steps;
    if (settleFrames > 0) steps.push_back(step(Kind::Wait, settleFrames));
    for (engine::Vec2 point : target.guidedTaps()) {
        ScriptStep tap = step(Kind::Tap, 0);
        tap.from = point;
        steps.push_back(tap);
        steps.push_back(step(Kind::Wait, 2 * kPauseFrames));
    }
    steps.push_back(step(Kind::FindAll, kPauseFrames));
    player_ = std::make_unique<ScriptPlayer>(std::move(steps));
    idleFrames_ = 0;
}

void Autoplay::followScreens(ScriptTarget& target, const RouteStep& route)
{
    covered_ = true;
    if (route.button != pressTarget_.get()) {
        pressTarget_ = engine::RefPtr<engine::Node>(route.button);
        pressWait_ = kScreenSettleFrames;
        return;
    }
    if (!pressTarget_ || --pressWait_ > 0) return;
    const engine::Size& size = pressTarget_->getContentSize();
    ScriptStep tap = step(ScriptStep::Kind::Tap, 0);
    tap.from = pressTarget_->convertToWorldSpace({size.width / 2, size.height / 2});
    player_ = std::make_unique<ScriptPlayer>(std::vector<ScriptStep>{tap});
    player_->frame(target);
    pressWait_ = kPressAgainFrames;
    ++presses_;
}

void Autoplay::frame(ScriptTarget& target, engine::Node* levelPicture, const RouteStep& route)
{
    // A finger that is down finishes its tap before anything else happens.
    if (player_ && player_->inGesture()) {
        player_->frame(target);
        return;
    }
    if (route.screenOnTop) {
        followScreens(target, route);
        return;
    }
    pressTarget_ = nullptr;
    if (covered_) {
        covered_ = false;
        // The level goes on where a popup or dialog interrupted it.
        if (levelPicture && levelPicture == current_.get() && !sittingOut_) {
            plan(target, kUncoveredSettleFrames);
            return;
        }
    }
    // A new level drops what is left of the last one's taps, but never lifts
    // a finger that is down in the middle of a tap.
    if (levelPicture && levelPicture != current_.get() && !(player_ && player_->inGesture())) {
        current_ = engine::RefPtr<engine::Node>(levelPicture);
        ++levels_;
        sittingOut_ = failFirstTry_.count(uiData::curMapID) && satOut_.insert(uiData::curMapID).second;
        if (sittingOut_) {
            player_.reset();
            return;
        }
        // The tutorial's pointers are asked for after the settling wait, in the next round.
        std::vector<ScriptStep> steps = {step(ScriptStep::Kind::Wait, kSettleFrames),
                                         step(ScriptStep::Kind::FindAll, kPauseFrames)};
        player_ = std::make_unique<ScriptPlayer>(std::move(steps));
        idleFrames_ = 0;
    } else if (levelPicture && levelPicture == current_.get() && !sittingOut_ && !busy() &&
               ++idleFrames_ >= kRetryFrames) {
        plan(target, 0);
    }
    if (player_) player_->frame(target);
}

} // namespace diffcase::host
