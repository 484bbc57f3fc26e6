#include "game/play/PlayOverlays.h"

#include "engine/platform/Log.h"
#include "game/ads/LayerAdLoading.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"
#include "game/screens/LayerPauseGame.h"

namespace play_overlays {

namespace {

void notYetBuilt(const char* screen)
{
    engine::log("play overlay: %s for map id %d (screen not built yet)", screen, int(uiData::curMapID));
}

} // namespace

void showStoryAni(engine::Node*)
{
    notYetBuilt("story");
}

void showClue(engine::Node*, int clueNumber)
{
    engine::log("play overlay: clue %d for map id %d (screen not built yet)", clueNumber, int(uiData::curMapID));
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

void showWin(engine::Node*)
{
    notYetBuilt("win");
}

void showFail(engine::Node*)
{
    notYetBuilt("fail");
}

void showTaskPass(engine::Node*)
{
    notYetBuilt("chapter pass");
    LayerFind::isCanTiming = false; // as the chapter pass screen does when it opens
}

void showAdLeadIn(std::function<void()> afterLeadIn)
{
    if (LayerAdLoading::showOverRunningScene(afterLeadIn)) return;
    if (afterLeadIn) afterLeadIn();
}

} // namespace play_overlays
