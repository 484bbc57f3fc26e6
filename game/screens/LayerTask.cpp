/*
 * Shows the card that opens a chapter and waits for its start button. init fails when the layout,
 * the button or one of the pictures cannot be had; LayerStoryAni then goes on without a card and
 * the countdown starts. Otherwise a tap on the button releases the clock hold and takes the card
 * away.
 */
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
    Layout layout = loadLayout(kLayoutFile);
    if (!layout) return false;
    uiTools::playLayoutTimeline(layout, true);
    movePanelBgBelowRoot();
    centreRoot();

    buttons = bindNumberedButtons(chapter_card_nodes::kButtons, itemsCallback());
    if (!buttons[0]) {
        engine::log("LayerTask: %s has no %s", kLayoutFile, chapter_card_nodes::kButtons.name(0).c_str());
        return false;
    }

    const int chapter = uiData::curMapID / 10;
    auto image = [this](const std::string& name) {
        return dynamic_cast<ImageView*>(rootNode->getChildByName(name));
    };
    if (!chapter_pictures::load(image(chapter_card_nodes::kStoryName.name),
                                chapter_pictures::taskStoryName(chapter), "LayerTask"))
        return false;
    static_assert(chapter_card_nodes::kClues.first == 0 &&
                  chapter_card_nodes::kClues.count() == uiData::kCluesPerChapter);
    // Slots count from 0 and clues from 1: slot 0 shows clue 1 and slot 4 clue 5. The assert above
    // keeps the loop in step with the layout's slots.
    for (int k = 0; k < uiData::kCluesPerChapter; ++k) {
        if (!chapter_pictures::load(image(chapter_card_nodes::kClues.name(k)),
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
    // Keeps the card and the tapped button alive while removeFromParent lets go of them.
    RefPtr<LayerTask> keep(this);
    clockHold_.release();
    removeFromParent();
    MusicHelper::shared()->playEffect(kReadyGoSound);
}
