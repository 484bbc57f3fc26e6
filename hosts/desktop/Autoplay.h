#pragma once
// Plays levels by tapping their difference areas, for demos, screenshots and
// soak tests. Each time a new level picture is on screen it waits a moment,
// then taps the centre of every difference area in number order with a pause
// after each tap. While the same level stays on screen it taps them all again
// every few seconds: a found area ignores a tap, and one that a dialog or the
// tutorial held back gets another chance. Each round first taps what a
// tutorial points at (so the first level's hint and extra-time steps pass).
// It never zooms or pans.
//
// Between levels it follows the screens: when a screen or dialog is on top it
// stops tapping the level and, once the screen has settled, presses the button
// that leads on (see AutoplayRoute.h), pressing again now and then while the
// same screen stays up.
#include "engine/core/Node.h"
#include "hosts/desktop/InputScript.h"
#include "hosts/shared/AutoplayRoute.h"

#include <memory>
#include <set>

namespace diffcase::host {

class Autoplay {
public:
    static constexpr int kSettleFrames = 90;          // before the first tap: the scene's opening effects
    static constexpr int kPauseFrames = 60;           // after each tap: the find effect and its flight
    static constexpr int kRetryFrames = 180;          // from the end of one round of taps to the next
    static constexpr int kScreenSettleFrames = 45;    // a screen's open effect, before its button is pressed
    static constexpr int kPressAgainFrames = 240;     // the same button on top after a press: press again
    static constexpr int kUncoveredSettleFrames = 30; // a level that a popup covered, before its taps go on

    // Call once before every frame with the picture of the level on screen
    // (null when there is none) and the way on from the screen on top.
    void frame(ScriptTarget& target, engine::Node* levelPicture, const RouteStep& route = {});
    int levelsStarted() const { return levels_; }
    // Levels whose first try gets no taps, so that their clock runs out.
    void failFirstTryOf(std::set<int> mapIds) { failFirstTry_ = std::move(mapIds); }
    int buttonsPressed() const { return presses_; }
    // Taps still to come for the level on screen.
    bool busy() const { return player_ && !player_->finished(); }

private:
    void plan(ScriptTarget& target, int settleFrames);
    void followScreens(ScriptTarget& target, const RouteStep& route);

    engine::RefPtr<engine::Node> current_; // held so that a new level never shares its address
    std::unique_ptr<ScriptPlayer> player_;
    int levels_ = 0;
    int idleFrames_ = 0;
    bool covered_ = false;
    std::set<int> failFirstTry_;
    std::set<int> satOut_;
    bool sittingOut_ = false; // the level on screen is one whose clock is left to run out
    engine::RefPtr<engine::Node>
        pressTarget_; // the button on top, held so a new one never shares its address
    int pressWait_ = 0;
    int presses_ = 0;
};

} // namespace diffcase::host
