#pragma once
// Entry points of the screens laid over the play scene: story, task, clue,
// pause, win, fail and chapter pass, and the interstitial lead-in before the
// win screen. The play scene reaches the screens of game/screens only through
// these; game/screens/PlayOverlays.cpp implements them, so that the play folder
// never includes a screen's header.
#include <functional>

namespace engine {
class Node;
}

namespace play_overlays {

// Each adds its screen to the play scene at z-order 9999.
void showStoryAni(engine::Node* playScene);
void showClue(engine::Node* playScene, int clueNumber);
void showPause(engine::Node* playScene);
void showWin(engine::Node* playScene);
void showFail(engine::Node* playScene);
// False when the chapter pass screen could not be made; the play scene then
// goes on to the win screen itself.
bool showTaskPass(engine::Node* playScene);

// The ad lead-in overlay over the running scene, whose end calls
// `afterLeadIn`. Without a running scene no interstitial is asked for and the
// call follows at once.
void showAdLeadIn(std::function<void()> afterLeadIn);

} // namespace play_overlays
