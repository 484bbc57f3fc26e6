#pragma once
// Entry points of the screens laid over the play scene: story, task, clue,
// pause, win, fail and chapter pass, and the interstitial lead-in before the
// win screen. Those screens are built separately; until each exists its entry
// point here writes one log line and shows nothing, so a won or failed level
// simply stops with its clock off. When a screen lands, only the body of its
// function changes: the play scene calls nothing else.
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
