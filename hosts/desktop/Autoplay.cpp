#include "hosts/desktop/Autoplay.h"

namespace diffcase::host {

void Autoplay::frame(ScriptTarget& target, engine::Node* levelPicture)
{
    // A new level drops what is left of the last one's taps, but never lifts
    // a finger that is down in the middle of a tap.
    if (levelPicture && levelPicture != current_.get() && !(player_ && player_->inGesture())) {
        current_ = engine::RefPtr<engine::Node>(levelPicture);
        ++levels_;
        ScriptStep settle;
        settle.kind = ScriptStep::Kind::Wait;
        settle.frames = kSettleFrames;
        ScriptStep findAll;
        findAll.kind = ScriptStep::Kind::FindAll;
        findAll.frames = kPauseFrames;
        player_ = std::make_unique<ScriptPlayer>(std::vector<ScriptStep>{settle, findAll});
    }
    if (player_) player_->frame(target);
}

} // namespace diffcase::host
