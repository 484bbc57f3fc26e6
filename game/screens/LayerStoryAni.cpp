/*
 * Plays the story of the current chapter and hands over to the task card. init picks the layout by
 * chapter and hangs ShowLayerTask on the animation's last frame, which is the only way on, since
 * touches are claimed and dropped.
 */
#include "game/screens/LayerStoryAni.h"

#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/screens/LayerTask.h"

#include <cstdio>

using namespace engine;

std::string LayerStoryAni::layoutFile(int chapterNumber)
{
    return story_ani_nodes::kLayout.fileName(chapterNumber);
}

bool LayerStoryAni::init()
{
    if (!LayerBase::init()) return false;
    // Ten levels make a chapter: map id 30 gives chapter 3 and the file
    // res/dfstory_3/Scene_Stroy_Ani.csb.
    chapter = uiData::curMapID / 10;
    const std::string file = layoutFile(chapter);
    Layout layout = loadLayout(file);
    if (!layout) return false;
    timeline = uiTools::playLayoutTimeline(layout, true);
    if (!timeline) {
        // Without its animation the story would never end, and the level never start.
        engine::log("LayerStoryAni: %s has no animation", file.c_str());
        return false;
    }
    timeline->setLastFrameCallback([this] {
        timeline->clearLastFrameCallback();
        ShowLayerTask();
    });
    movePanelBgBelowRoot();
    rootNode->setAnchorPoint(Vec2(0.5f, 0.5f));
    rootNode->setPosition(Vec2(360, 640));
    return true;
}

bool LayerStoryAni::onTouchBegan(Touch*, Event*) { return true; }

void LayerStoryAni::ShowLayerTask()
{
    // removeFromParent may drop the last other reference, so this one keeps the screen alive until
    // the method returns.
    RefPtr<LayerStoryAni> keep(this);
    Node* parent = getParent();
    if (!parent) return;
    if (RefPtr<LayerTask> task = LayerTask::create()) {
        parent->addChild(task, kTaskZOrder);
    } else {
        engine::log("LayerStoryAni: no task card for map id %d; the countdown starts now",
                    int(uiData::curMapID));
    }
    // Released after the card is made, whose own hold is then in force, so the countdown cannot
    // run between the two screens.
    clockHold_.release();
    removeFromParent();
}
