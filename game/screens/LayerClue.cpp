/*
 * Puts one clue picture on the screen, counts frames down in update and then removes itself; init
 * fails if the layout or picture does not load.
 */
#include "game/screens/LayerClue.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/screens/ChapterPictures.h"

using namespace engine;

bool LayerClue::init(int number, int modeGiven)
{
    if (!LayerBase::init()) return false;
    clueNumber = number;
    mode = modeGiven;
    framesLeft = kFramesShown;

    Layout layout = loadLayout(kLayoutFile);
    if (!layout) return false;
    uiTools::playLayoutTimeline(layout, false);
    movePanelBgBelowRoot();
    centreRoot();

    auto* picture = dynamic_cast<ImageView*>(rootNode->getChildByName(clue_nodes::kPicture.name));
    // Ten maps make a chapter and the division drops the rest: map 23 gives chapter index 2.
    if (!chapter_pictures::load(picture, chapter_pictures::clueShown(uiData::curMapID / 10, clueNumber),
                                "LayerClue"))
        return false;
    playOpenEffect(0.5f, 0.3f);
    scheduleUpdate();
    return true;
}

void LayerClue::update(float)
{
    if (--framesLeft != 0) return;
    // Leaving the parent may release the last other reference, so one is held until update
    // returns.
    RefPtr<LayerClue> keep(this);
    removeFromParent();
}

bool LayerClue::onTouchBegan(Touch*, Event*) { return true; }
