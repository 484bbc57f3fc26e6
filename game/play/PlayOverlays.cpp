#include "game/play/PlayOverlays.h"

#include "engine/platform/Log.h"
#include "game/ads/LayerAdLoading.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"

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
