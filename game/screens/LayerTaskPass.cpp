/*
 * Celebrates a finished chapter and then hands over to the win screen. init binds the button,
 * starts the pass effect and fills in the pictures, and fails if a node it needs is missing. The
 * level is not yet counted while this screen is up, so the chapter can still be read from
 * curMapID; a tap on the button builds LayerWin, which counts it.
 */
#include "game/screens/LayerTaskPass.h"

#include "engine/platform/Log.h"
#include "engine/ui/ImageView.h"
#include "game/app/MusicHelper.h"
#include "game/app/Navigation.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/screens/LayerWin.h"
#include "game/screens/ResultBar.h"

#include <cstdio>

namespace {

constexpr const char* kScreen = "LayerTaskPass";

} // namespace

engine::RefPtr<engine::Scene> LayerTaskPass::createScene() { return createSceneWith<LayerTaskPass>(); }

bool LayerTaskPass::init()
{
    if (!LayerBase::init()) return false;
    if (!loadLayout(kLayoutFile)) return false;
    uiTools::playTimeLineAni(rootNode, kLayoutFile, true);
    movePanelBgBelowRoot();
    centreRoot();
    buttons = requireNumberedButtons(chapter_card_nodes::kButtons, itemsCallback());
    if (buttons.empty()) return false;
    passEffect = requireNode<engine::Node>(task_pass_nodes::kPassEffect);
    if (!passEffect) return false;
    uiTools::playTimeLineAni(passEffect, kPassEffectFile, false);
    if (!showChapterPictures()) return false;
    playOpenEffect(0.4f, 0.3f);
    MusicHelper::shared()->playEffect("soundfind/pass_put.mp3");
    return true;
}

// Map id 39 gives chapter 3, so the title comes from res/dfstory_3/task_storyname.png. A missing
// node returns false, and init fails with it.
bool LayerTaskPass::showChapterPictures()
{
    // The chapter just finished: the win rule has not moved curMapID on yet.
    const int chapter = uiData::curMapID / 10;
    char picture[64];
    engine::ImageView* title = requireNode<engine::ImageView>(chapter_card_nodes::kStoryName);
    if (!title) return false;
    std::snprintf(picture, sizeof picture, "res/dfstory_%d/task_storyname.png", chapter);
    title->loadTexture(picture);
    // Every clue of the chapter is shown as found: the chapter is solved.
    static_assert(chapter_card_nodes::kClues.first == 0 &&
                  chapter_card_nodes::kClues.count() == uiData::kCluesPerChapter);
    // Slot k shows picture k + 1: in chapter 3, slot 0 takes task_club_1.png and slot 4 takes
    // task_club_5.png.
    for (int k = 0; k < uiData::kCluesPerChapter; ++k) {
        engine::ImageView* clue = requireNode<engine::ImageView>(chapter_card_nodes::kClues, k);
        if (!clue) return false;
        std::snprintf(picture, sizeof picture, "res/dfstory_%d/task_club_%d.png", chapter, k + 1);
        clue->loadTexture(picture);
    }
    return true;
}

bool LayerTaskPass::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void LayerTaskPass::menuItemsCallback(engine::Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    if (indexOfButton(buttons, sender) != 0) return;
    engine::RefPtr<LayerTaskPass> keep(this);
    // This screen leaves only once the win screen has been opened; if that fails it stays up, with
    // the level still not counted.
    if (ShowLayerWin()) removeFromParent();
}

bool LayerTaskPass::ShowLayerWin()
{
    // Made only with a parent to hold it: making the win screen counts the win.
    engine::Node* parent = getParent();
    if (!parent) return false;
    // LayerWin's init has its failing returns before it records the win, so a failed creation here
    // counts nothing and pays nothing.
    return navigation::openDialog(parent, LayerWin::create(), kScreen, "win screen");
}
