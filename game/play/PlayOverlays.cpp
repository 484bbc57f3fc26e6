#include "game/play/PlayOverlays.h"

#include "engine/platform/Log.h"
#include "game/ads/LayerAdLoading.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"
#include "game/screens/LayerClue.h"
#include "game/screens/LayerStoryAni.h"

namespace play_overlays {

namespace {

void notYetBuilt(const char* screen)
{
    engine::log("play overlay: %s for map id %d (screen not built yet)", screen, int(uiData::curMapID));
}

} // namespace

void showStoryAni(engine::Node* playScene)
{
    // Making the story stops the countdown; without a story (and so without the
    // task card that would restart it) the switch goes back to what it was.
    const bool wasTiming = LayerFind::isCanTiming;
    engine::RefPtr<LayerStoryAni> story = LayerStoryAni::create();
    if (!story) {
        engine::log("play overlay: no story for map id %d; the level starts without it", int(uiData::curMapID));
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

void showPause(engine::Node*)
{
    notYetBuilt("pause");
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
