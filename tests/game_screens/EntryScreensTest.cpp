// The screens between the map and play, on the generated assets: the loading
// screen, the chapter story and task card over the play scene, and the clue popup.
#include "tests/game_screens/ScreenTestSupport.h"

#include "engine/core/Texture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "game/screens/ChapterPictures.h"
#include "game/screens/LayerBigMap.h"
#include "game/screens/LayerClue.h"
#include "game/screens/LayerLoading.h"
#include "game/screens/LayerStoryAni.h"
#include "game/screens/LayerTask.h"

namespace {

class EntryScreensTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        uiData::teachIndex = 2; // past the first level's tutorial
    }

    LayerLoading* openLoading(int mapId)
    {
        uiData::curMapID = mapId;
        runScene(LayerLoading::createScene(1));
        return scene ? dynamic_cast<LayerLoading*>(scene->getChildren().front().get()) : nullptr;
    }
    // Steps until the loading screen has run `frame` frames (a scene that
    // replaces a running one starts on the step after).
    static void stepLoadingTo(LayerLoading* loading, int frame)
    {
        for (int i = 0; i < LayerLoading::kFrames + 2 && loading->frameCount < frame; ++i) step();
        ASSERT_EQ(loading->frameCount, frame);
    }
    // The first child of that kind over the play scene.
    template <typename Overlay>
    Overlay* overlay() const
    {
        for (const auto& child : layer->getChildren())
            if (auto* o = dynamic_cast<Overlay*>(child.get())) return o;
        return nullptr;
    }
    template <typename Overlay>
    size_t overlayCount() const
    {
        size_t n = 0;
        for (const auto& child : layer->getChildren()) n += dynamic_cast<Overlay*>(child.get()) != nullptr;
        return n;
    }
    static std::string picture(engine::Node* root, const std::string& name)
    {
        auto* view = dynamic_cast<engine::ImageView*>(find(root, name));
        return view ? view->getPicturePath() : "(no image view " + name + ")";
    }
    // Effects are played by full path once the file exists.
    size_t effectCount(const std::string& name) const { return soundCount(name); }
    // Steps until the story has handed over to the task card.
    void runStoryToItsEnd()
    {
        for (int frame = 0; frame < 60 * 30 && overlay<LayerStoryAni>(); ++frame) step();
        ASSERT_EQ(overlay<LayerStoryAni>(), nullptr) << "the story never ended";
    }
};

TEST_F(EntryScreensTest, LoadingShowsTheChapterAndLevel)
{
    struct Case {
        int mapId;
        const char* label;
    };
    for (const Case& c : {Case{0, "1/1"}, Case{26, "3/7"}, Case{69, "7/10"}, Case{70, "8/1"}}) {
        SCOPED_TRACE(c.mapId);
        LayerLoading* loading = openLoading(c.mapId);
        ASSERT_NE(loading, nullptr);
        auto* label = dynamic_cast<engine::TextAtlas*>(find(loading, "AtlasLabel_smap_id"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.label);
        EXPECT_EQ(picture(loading, "Image_story_name"),
                  "res/dfstory_" + std::to_string(c.mapId / 10) + "/storyname.png");
    }
}

TEST_F(EntryScreensTest, LoadingFillsItsBarInTwoSecondsThenStartsTheLevel)
{
    LayerLoading* loading = openLoading(26); // one frame stepped
    ASSERT_NE(loading, nullptr);
    std::map<int, float> percentAt;
    percentAt[1] = loading->loadingBar->getPercent();
    for (int frame = 2; frame <= 119; ++frame) {
        step();
        percentAt[frame] = loading->loadingBar->getPercent();
    }
    EXPECT_FLOAT_EQ(percentAt[1], 0);
    EXPECT_FLOAT_EQ(percentAt[2], 1);
    EXPECT_FLOAT_EQ(percentAt[60], 50);
    EXPECT_FLOAT_EQ(percentAt[119], 99);
    EXPECT_EQ(runningScene(), scene.get());

    step(); // frame 120
    EXPECT_FLOAT_EQ(loading->loadingBar->getPercent(), 100);
    auto* play = dynamic_cast<LayerFind*>(runningScene()->getChildren().front().get());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(uiData::curMapID, 26);
}

// A level whose layout does not load must not leave the player on the
// loading screen: the map takes its place.
TEST_F(EntryScreensTest, ALevelThatCannotLoadLeadsBackToTheMap)
{
    const std::string broken = dataFolder + "/broken-res";
    std::filesystem::create_directories(broken + "/dfstory_2");
    std::ofstream(broken + "/dfstory_2/Scene_Map_6.csb") << "{ not a layout";
    engine::FileUtils::getInstance().addSearchPath(broken, true);

    ASSERT_NE(openLoading(26), nullptr);
    step(119);
    EXPECT_TRUE(logged("the play scene for map id 26 cannot be made; back to the level map"));
    EXPECT_NE(dynamic_cast<LayerBigMap*>(runningScene()->getChildren().front().get()), nullptr);
}

// Entering a level after the loading screen decodes only the level's own two
// pictures: the rest (top bar, story screen, task card, tutorial marker) the
// loading screen has put in the texture cache while its bar filled. A picture
// its preload list misses is decoded by the play scene and counted here.
TEST_F(EntryScreensTest, AfterTheLoadingScreenTheLevelDecodesOnlyItsOwnPictures)
{
    auto& textures = engine::TextureCache::shared();
    for (int mapId : {0, 10, 60, 26}) {
        SCOPED_TRACE(mapId);
        textures.removeAllTextures(); // as after a fresh launch
        LayerLoading* loading = openLoading(mapId);
        ASSERT_NE(loading, nullptr);
        stepLoadingTo(loading, LayerLoading::kFrames - 1); // the next frame builds the play scene
        const std::string level =
            "res/dfstory_" + std::to_string(mapId / 10) + "/map_" + std::to_string(mapId % 10);
        for (const char* half : {"_up.png", "_down.png"})
            ASSERT_EQ(textures.getTextureForKey(level + half), nullptr)
                << "the level itself is not preloaded";
        const size_t cachedBefore = textures.count();

        step(); // frame 120
        auto* play = dynamic_cast<LayerFind*>(runningScene()->getChildren().front().get());
        ASSERT_NE(play, nullptr);
        layer = play;
        EXPECT_EQ(overlay<LayerStoryAni>() != nullptr, mapId % 10 == 0);
        for (const char* half : {"_up.png", "_down.png"})
            EXPECT_NE(textures.getTextureForKey(level + half), nullptr);
        EXPECT_EQ(textures.count(), cachedBefore + 2)
            << "the play scene decoded pictures the loading screen had not";
    }
}

// The loading screen's own first frame lets go of the last level's pictures,
// and of the preloads the level did not keep: the cache does not grow level
// after level.
TEST_F(EntryScreensTest, TheNextLoadingScreenLetsGoOfThePreloads)
{
    auto& textures = engine::TextureCache::shared();
    LayerLoading* loading = openLoading(10);
    ASSERT_NE(loading, nullptr);
    stepLoadingTo(loading, LayerLoading::kFrames);
    ASSERT_NE(dynamic_cast<LayerFind*>(runningScene()->getChildren().front().get()), nullptr);
    const std::string card = chapter_pictures::taskStoryName(1);
    ASSERT_NE(textures.getTextureForKey(card), nullptr) << "the task card's title is preloaded";

    scene = nullptr; // the test's hold on the loading screen
    loading = openLoading(11);
    ASSERT_NE(loading, nullptr);
    stepLoadingTo(loading, 1);
    EXPECT_EQ(textures.getTextureForKey(card), nullptr);
    EXPECT_EQ(textures.getTextureForKey("res/dfstory_1/map_10_up.png"), nullptr);
}

TEST_F(EntryScreensTest, TheStoryOpensOnlyTheFirstLevelOfTheFirstSevenChapters)
{
    for (int mapId : {0, 10, 60, 5, 69, 70, 100}) {
        SCOPED_TRACE(mapId);
        sounds->clear();
        ASSERT_NE(startLevel(mapId), nullptr);
        const bool story = mapId % 10 == 0 && mapId <= 60;
        LayerStoryAni* shown = overlay<LayerStoryAni>();
        EXPECT_EQ(shown != nullptr, story);
        if (shown) {
            EXPECT_EQ(shown->getLocalZOrder(), LayerFind::kDialogZOrder);
            EXPECT_EQ(shown->chapter, mapId / 10);
        }
        EXPECT_EQ(LayerFind::isCanTiming(), !story);
        EXPECT_EQ(effectCount(LayerTask::kReadyGoSound), story ? 0u : 1u);
    }
}

TEST_F(EntryScreensTest, TheCountdownWaitsForTheTaskCardsButton)
{
    ASSERT_NE(startLevel(10), nullptr);
    ASSERT_NE(overlay<LayerStoryAni>(), nullptr);
    tap({360, 640}); // the story cannot be skipped
    step(60);
    EXPECT_NE(overlay<LayerStoryAni>(), nullptr);
    runStoryToItsEnd();

    LayerTask* card = overlay<LayerTask>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLocalZOrder(), LayerFind::kDialogZOrder);
    EXPECT_EQ(picture(card, "Image_stroy_name"), "res/dfstory_1/task_storyname.png");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(picture(card, "Image_clue_" + std::to_string(k)),
                  "res/dfstory_1/task_club_off_" + std::to_string(k + 1) + ".png");

    step(120);
    EXPECT_FLOAT_EQ(layer->timeLeft, LayerFind::kLevelSeconds) << "the clock stood through story and card";
    EXPECT_FALSE(LayerFind::isCanTiming());
    tap({60, 660}); // beside the button: claimed, nothing happens
    EXPECT_NE(overlay<LayerTask>(), nullptr);
    EXPECT_EQ(effectCount(LayerTask::kReadyGoSound), 0u);

    tapNode(card->buttons[0].get());
    EXPECT_EQ(overlay<LayerTask>(), nullptr);
    EXPECT_TRUE(LayerFind::isCanTiming());
    EXPECT_EQ(effectCount(LayerTask::kReadyGoSound), 1u);
    step(60);
    EXPECT_LT(layer->timeLeft, LayerFind::kLevelSeconds);
}

TEST_F(EntryScreensTest, ClueShowsTheChaptersPicture)
{
    uiData::curMapID = 23;
    engine::RefPtr<LayerClue> clue = LayerClue::create(3, 1);
    ASSERT_TRUE(clue);
    EXPECT_EQ(picture(clue.get(), "Image_pic"), "res/dfstory_2/show_clue_3.png");
    EXPECT_EQ(LayerClue::create(9, 1), nullptr) << "a clue without a picture makes no popup";
}

TEST_F(EntryScreensTest, TwoCluePopupsEachStandEightyFrames)
{
    ASSERT_NE(startLevel(23), nullptr);
    layer->ShowLayerClue(1);
    step(30);
    layer->ShowLayerClue(2);
    EXPECT_EQ(overlayCount<LayerClue>(), 2u);
    tap({360, 640}); // touches do not close a popup
    step(49);
    EXPECT_EQ(overlayCount<LayerClue>(), 2u) << "79 frames after the first";
    step();
    ASSERT_EQ(overlayCount<LayerClue>(), 1u) << "the first goes on its 80th frame";
    EXPECT_EQ(overlay<LayerClue>()->clueNumber, 2);
    step(29);
    EXPECT_EQ(overlayCount<LayerClue>(), 1u);
    step();
    EXPECT_EQ(overlayCount<LayerClue>(), 0u);
}

TEST_F(EntryScreensTest, FindingAClueOpensItsPopupOverThePlayScene)
{
    // Chapter 2 hides its five clues in its levels; the story level is left out.
    LayerClue* popup = nullptr;
    for (int mapId = 21; mapId <= 29 && !popup; ++mapId) {
        ASSERT_NE(startLevel(mapId), nullptr);
        for (int i = 0; i < layer->diffCount && !popup; ++i) {
            tap(blockCentre(i));
            popup = overlay<LayerClue>();
        }
    }
    ASSERT_NE(popup, nullptr) << "no clue in chapter 2";
    EXPECT_EQ(popup->getLocalZOrder(), LayerFind::kDialogZOrder);
    EXPECT_GE(popup->clueNumber, 1);
    EXPECT_EQ(picture(popup, "Image_pic"),
              "res/dfstory_2/show_clue_" + std::to_string(popup->clueNumber) + ".png");
}

} // namespace
