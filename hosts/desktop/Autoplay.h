#pragma once
// Plays levels by tapping their difference areas, for demos, screenshots and
// soak tests. Each time a new level picture is on screen it waits a moment,
// then taps the centre of every difference area in number order with a pause
// after each tap. While the same level stays on screen it taps them all again
// every few seconds: a found area ignores a tap, and one that a dialog or the
// tutorial held back gets another chance. Each round first taps what a
// tutorial points at (so the first level's hint and extra-time steps pass).
// It never zooms or pans.
#include "engine/core/Node.h"
#include "hosts/desktop/InputScript.h"

#include <memory>

namespace diffcase::host {

class Autoplay {
public:
    static constexpr int kSettleFrames = 90; // before the first tap: the scene's opening effects
    static constexpr int kPauseFrames = 60;  // after each tap: the find effect and its flight
    static constexpr int kRetryFrames = 180; // from the end of one round of taps to the next

    // Call once before every frame with the picture of the level on screen
    // (null when there is none).
    void frame(ScriptTarget& target, engine::Node* levelPicture);
    int levelsStarted() const { return levels_; }
    // Taps still to come for the level on screen.
    bool busy() const { return player_ && !player_->finished(); }

private:
    void plan(ScriptTarget& target, int settleFrames);

    engine::RefPtr<engine::Node> current_; // held so that a new level never shares its address
    std::unique_ptr<ScriptPlayer> player_;
    int levels_ = 0;
    int idleFrames_ = 0;
};

} // namespace diffcase::host
