#include "game/screens/LayerTask.h"

#include "engine/platform/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "game/app/MusicHelper.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/screens/ChapterPictures.h"

#include <string>

using namespace engine;

bool LayerTask::init()
{
    if (!LayerBase::init()) return false;
    Layout layout = LayoutLoader::load(kLayoutFile);
    if (!layout) return false;
    addChild(layout.root);
    rootNode = layout.root.get();
    uiTools::playLayoutTimeline(layout, true);
    movePanelBgBelowRoot();
    centreRoot();

    buttons = bindNumberedButtons("Button_%d", 0, 1, itemsCallback());
    if (!buttons[0]) {
        engine::log("LayerTask: %s has no Button_0", kLayoutFile);
        return false;
    }

    const int chapter = uiData::curMapID / 10;
    auto image = [this](const std::string& name) {
        return dynamic_cast<ImageView*>(rootNode->getChildByName(name));
    };
    if (!chapter_pictures::load(image("Image_stroy_name"), chapter_pictures::taskStoryName(chapter),
                                "LayerTask"))
        return false;
    for (int k = 0; k < uiData::kCluesPerChapter; ++k) {
        if (!chapter_pictures::load(image("Image_clue_" + std::to_string(k)),
                                    chapter_pictures::clueNotFound(chapter, k + 1), "LayerTask"))
            return false;
    }
    playOpenEffect(0.4f, 0.3f);
    return true;
}

bool LayerTask::onTouchBegan(Touch*, Event*) { return true; }

void LayerTask::menuItemsCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    if (indexOfButton(buttons, sender) != 0) return;
    RefPtr<LayerTask> keep(this);
    clockHold_.release();
    removeFromParent();
    MusicHelper::shared()->playEffect(kReadyGoSound);
}
