#include "game/play/PlayOverlays.h"

#include "engine/platform/Log.h"
#include "game/ads/LayerAdLoading.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"
#include "game/play/PlayClock.h"
#include "game/screens/LayerClue.h"
#include "game/screens/LayerFail.h"
#include "game/screens/LayerPauseGame.h"
#include "game/screens/LayerStoryAni.h"
#include "game/screens/LayerTaskPass.h"
#include "game/screens/LayerWin.h"

#include <memory>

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
    // A story that cannot be made lets go of the clock as it goes.
    engine::RefPtr<LayerStoryAni> story = LayerStoryAni::create();
    if (!story) {
        engine::log("play overlay: no story for map id %d; the level starts without it",
                    int(uiData::curMapID));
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
    // A pause that cannot be made or placed lets go of the clock as it goes.
    engine::RefPtr<LayerPauseGame> pause = LayerPauseGame::create();
    if (!pause || !playScene) {
        engine::log("play overlay: the pause could not be made");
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
    // The clock stands until the lead-in has gone (its end call runs or is dropped).
    auto hold = std::make_shared<ClockHold>(ClockStop::AdLeadIn);
    auto end = [hold, afterLeadIn] {
        hold->release();
        if (afterLeadIn) afterLeadIn();
    };
    if (LayerAdLoading::showOverRunningScene(end)) return;
    end();
}

} // namespace play_overlays
