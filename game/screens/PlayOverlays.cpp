#include "game/play/PlayOverlays.h"

#include "engine/platform/Log.h"
#include "game/ads/LayerAdLoading.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"
#include "game/screens/LayerClue.h"
#include "game/screens/LayerFail.h"
#include "game/screens/LayerPauseGame.h"
#include "game/screens/LayerStoryAni.h"
#include "game/screens/LayerTaskPass.h"
#include "game/screens/LayerWin.h"

namespace play_overlays {

namespace {

// Logs first: making a result screen applies the outcome (the win screen moves
// curMapID on), and the line names the level that ended.
template <typename Screen>
bool addResultScreen(engine::Node* playScene, const char* name)
{
    const int mapId = uiData::curMapID;
    engine::log("play overlay: %s for map id %d", name, mapId);
    if (!playScene) return false;
    engine::RefPtr<Screen> screen = Screen::create();
    if (!screen) {
        engine::log("play overlay: %s for map id %d: the screen could not be made", name, mapId);
        return false;
    }
    playScene->addChild(screen.get(), LayerFind::kDialogZOrder);
    return true;
}

} // namespace

void showStoryAni(engine::Node* playScene)
{
    // Making the story stops the countdown; without a story (and so without the
    // task card that would restart it) the switch goes back to what it was.
    const bool wasTiming = LayerFind::isCanTiming;
    engine::RefPtr<LayerStoryAni> story = LayerStoryAni::create();
    if (!story) {
        engine::log("play overlay: no story for map id %d; the level starts without it",
                    int(uiData::curMapID));
        LayerFind::isCanTiming = wasTiming;
        return;
    }
    playScene->addChild(story, LayerFind::kDialogZOrder);
}

void showClue(engine::Node* playScene, int clueNumber)
{
    engine::RefPtr<LayerClue> clue = LayerClue::create(clueNumber, 1);
    if (!clue) {
        engine::log("play overlay: clue %d for map id %d cannot be shown", clueNumber, int(uiData::curMapID));
        return;
    }
    playScene->addChild(clue, LayerFind::kDialogZOrder);
}

void showPause(engine::Node* playScene)
{
    engine::log("play overlay: pause for map id %d", int(uiData::curMapID));
    // The pause stops the countdown from its construction on, also when its
    // creation then fails; the level would then stay frozen, so undo that.
    const bool wasTiming = LayerFind::isCanTiming;
    engine::RefPtr<LayerPauseGame> pause = LayerPauseGame::create();
    if (!pause || !playScene) {
        engine::log("play overlay: the pause could not be made");
        LayerFind::isCanTiming = wasTiming;
        return;
    }
    playScene->addChild(pause, 9999);
}

void showWin(engine::Node* playScene) { addResultScreen<LayerWin>(playScene, "win"); }

void showFail(engine::Node* playScene) { addResultScreen<LayerFail>(playScene, "fail"); }

bool showTaskPass(engine::Node* playScene)
{
    return addResultScreen<LayerTaskPass>(playScene, "chapter pass");
}

void showAdLeadIn(std::function<void()> afterLeadIn)
{
    if (LayerAdLoading::showOverRunningScene(afterLeadIn)) return;
    if (afterLeadIn) afterLeadIn();
}

} // namespace play_overlays
