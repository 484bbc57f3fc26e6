#include "game/play/PlayOverlays.h"

#include "engine/platform/Log.h"
#include "game/ads/LayerAdLoading.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"
#include "game/screens/LayerFail.h"
#include "game/screens/LayerTaskPass.h"
#include "game/screens/LayerWin.h"

namespace play_overlays {

namespace {

void notYetBuilt(const char* screen)
{
    engine::log("play overlay: %s for map id %d (screen not built yet)", screen, int(uiData::curMapID));
}

bool addResultScreen(engine::Node* playScene, engine::RefPtr<engine::Node> screen, const char* name)
{
    if (!playScene || !screen) {
        engine::log("play overlay: %s for map id %d: the screen could not be made", name, int(uiData::curMapID));
        return false;
    }
    engine::log("play overlay: %s for map id %d", name, int(uiData::curMapID));
    playScene->addChild(screen.get(), LayerFind::kDialogZOrder);
    return true;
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

void showWin(engine::Node* playScene)
{
    addResultScreen(playScene, LayerWin::create(), "win");
}

void showFail(engine::Node* playScene)
{
    addResultScreen(playScene, LayerFail::create(), "fail");
}

bool showTaskPass(engine::Node* playScene)
{
    return addResultScreen(playScene, LayerTaskPass::create(), "chapter pass");
}

void showAdLeadIn(std::function<void()> afterLeadIn)
{
    if (LayerAdLoading::showOverRunningScene(afterLeadIn)) return;
    if (afterLeadIn) afterLeadIn();
}

} // namespace play_overlays
