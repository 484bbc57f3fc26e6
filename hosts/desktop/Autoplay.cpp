#include "hosts/desktop/Autoplay.h"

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

void Autoplay::frame(ScriptTarget& target, engine::Node* levelPicture)
{
    // A new level drops what is left of the last one's taps, but never lifts
    // a finger that is down in the middle of a tap.
    if (levelPicture && levelPicture != current_.get() && !(player_ && player_->inGesture())) {
        current_ = engine::RefPtr<engine::Node>(levelPicture);
        ++levels_;
        // The tutorial's pointers are asked for after the settling wait, in the next round.
        std::vector<ScriptStep> steps = {step(ScriptStep::Kind::Wait, kSettleFrames),
                                         step(ScriptStep::Kind::FindAll, kPauseFrames)};
        player_ = std::make_unique<ScriptPlayer>(std::move(steps));
        idleFrames_ = 0;
    } else if (levelPicture && levelPicture == current_.get() && !busy() && ++idleFrames_ >= kRetryFrames) {
        plan(target, 0);
    }
    if (player_) player_->frame(target);
}

} // namespace diffcase::host
