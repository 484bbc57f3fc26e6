/*
 * Turns a count of frames into a filling bar and, once it is full, replaces the running scene with
 * the play scene. init finds the widgets and makes the preload list for the current map id; it
 * fails when the bar is missing, so update uses loadingBar without a check. If the play scene
 * cannot be made, update goes to the level map instead.
 */
#include "game/screens/LayerLoading.h"
#include "game/app/Navigation.h"

#include "game/screens/LayerBigMap.h"

#include "engine/core/Director.h"
#include "engine/core/Texture.h"
#include "engine/platform/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "game/app/MusicHelper.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"
#include "game/screens/ChapterPictures.h"

#include <cstdio>

using namespace engine;

namespace {

// Always returns false, so that init can log and fail in one statement.
bool missing(const char* what)
{
    engine::log("LayerLoading: %s has no %s", LayerLoading::kLayoutFile, what);
    return false;
}

} // namespace

RefPtr<Scene> LayerLoading::createScene(int kind)
{
    RefPtr<LayerLoading> screen = makeRef<LayerLoading>(kind);
    if (!screen) return nullptr;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(screen);
    return scene;
}

bool LayerLoading::init(int kindOfLoading)
{
    if (!LayerBase::init()) return false;
    kind = kindOfLoading;
    Layout layout = loadLayout(kLayoutFile);
    if (!layout) return false;
    uiTools::playLayoutTimeline(layout, true);

    // Ten levels make a chapter. Both numbers count from 0 here and from 1 on the screen: map id
    // 23 is chapter 2, level 3, and is shown as "3/4".
    const int chapter = uiData::curMapID / 10;
    auto* title = dynamic_cast<ImageView*>(rootNode->getChildByName(loading_nodes::kStoryName.name));
    if (!chapter_pictures::load(title, chapter_pictures::storyName(chapter), "LayerLoading")) return false;

    auto* label = dynamic_cast<TextAtlas*>(rootNode->getChildByName(loading_nodes::kLevelNumber.name));
    if (!label) return missing(loading_nodes::kLevelNumber.name);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", chapter + 1, uiData::curMapID % 10 + 1);
    label->setString(text);

    preloads = LevelEntryPreloads(uiData::curMapID);
    loadingBar = dynamic_cast<LoadingBar*>(rootNode->getChildByName(loading_nodes::kBar.name));
    if (!loadingBar) return missing(loading_nodes::kBar.name);
    scheduleUpdate();
    return true;
}

void LayerLoading::update(float)
{
    ++frameCount;
    // Whole-number division: frame 1 gives 0, frame 60 gives 50 and frame 120 gives 100.
    loadingBar->setPercent(float(frameCount * 100 / kFrames));
    if (frameCount == 1) TextureCache::shared().removeUnusedTextures();
    // One a frame, so that no frame of the bar decodes them all.
    const int preload = frameCount - kFrames / 2;
    // Frame 60 loads entry 0, frame 61 entry 1 and frame 120 entry 60, so up to 61 entries are
    // loaded before the play scene is made.
    if (preload >= 0 && size_t(preload) < preloads.size()) preloads.load(size_t(preload));
    if (frameCount != kFrames || kind != kKindPlay) return;
    MusicHelper::shared()->playMusic(MusicHelper::kGameMusic, true);
    RefPtr<Scene> next = LayerFind::createScene();
    if (!next) {
        // A level that does not load must not leave the player on this screen.
        engine::log("LayerLoading: the play scene for map id %d cannot be made; back to the level map",
                    int(uiData::curMapID));
        // The game music has been started by now, so the way back has to ask for the menu music
        // again.
        MusicHelper::shared()->playMusic(MusicHelper::kMenuMusic, true);
        next = LayerBigMap::createScene();
    }
    navigation::replaceRunningScene(next, "LayerLoading", "level map");
}

bool LayerLoading::onTouchBegan(Touch*, Event*) { return true; }
