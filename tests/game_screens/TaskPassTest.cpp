// The end of a chapter, played on the generated levels: the last level's win
// brings the chapter pass at once, its button the win screen, which then
// counts the level, pays and opens the next chapter.
#include "tests/game_screens/ResultTestSupport.h"

#include "engine/ui/ImageView.h"
#include "game/screens/LayerBigMap.h"
#include "game/screens/LayerTaskPass.h"
#include "game/screens/LayerWin.h"

namespace {

// Plays a real level through and watches which screen the level layer gets as its child. A
// chapter's tenth level (9, 19, 199) brings the pass screen first, and its button the win screen.
// The win screen is what moves the player's progress and pays, so the tests compare uiData before
// and after it.
class TaskPassTest : public ResultTest {
protected:
    void SetUp() override
    {
        ResultTest::SetUp();
        uiData::teachIndex = 2; // the tutorial is done
    }

    // Plays the level and finds every difference in one go (before any clue
    // popup could open); steps until the last find has landed.
    void findEverything(int mapId)
    {
        ASSERT_NE(startLevel(mapId), nullptr) << (logLines.empty() ? "" : logLines.back());
        for (int i = 0; i < layer->diffCount; ++i) tap(blockCentre(i));
        // Waits at most 300 frames; the check below tells a finished level from a wait that ran
        // out.
        for (int frame = 0; frame < 300 && layer->landedCount < layer->diffCount; ++frame) step();
        // A failed ASSERT leaves only this helper, not the test that called it, so the tests check
        // the screen they expect again.
        ASSERT_EQ(layer->landedCount, layer->diffCount);
    }
    // Null for no pass screen and also for more than one, so a non-null result proves that exactly
    // one is open.
    LayerTaskPass* passScreen() const
    {
        auto screens = childrenOf<LayerTaskPass>(layer.get());
        return screens.size() == 1 ? screens.front() : nullptr;
    }
    LayerWin* winScreen() const
    {
        auto screens = childrenOf<LayerWin>(layer.get());
        return screens.size() == 1 ? screens.front() : nullptr;
    }
    static std::string pictureOf(engine::Node* root, const std::string& name)
    {
        auto* image = dynamic_cast<engine::ImageView*>(uiTools::seekNodeByName(root, name));
        // A missing node, or one that is not an image, gives a text that matches no path, so the
        // comparison fails readably instead of crashing.
        return image ? image->getPicturePath() : "(none)";
    }
};

TEST_F(TaskPassTest, TheTenthLevelShowsEveryClueOfTheChapterThenTheWinScreenOpensTheNextChapter)
{
    // Starts with a single clue of the chapter found, so that the pass and the win screen have to
    // show different pictures.
    uiData::mapClueInfo[0] = {0, 1, 0, 0, 0};
    uiData::mapInfo[9] = 1;
    uiData::curCoin = 40;
    findEverything(9);

    // At once, on the frame of the last landing, and with no interstitial.
    LayerTaskPass* pass = passScreen();
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->getLocalZOrder(), 9999);
    // The level's clock must stand still while a result screen covers it.
    EXPECT_FALSE(LayerFind::isCanTiming());
    EXPECT_EQ(winScreen(), nullptr);
    EXPECT_EQ(effectCount("soundfind/pass_put.mp3"), 1u);
    EXPECT_EQ(pictureOf(pass->rootNode, "Image_stroy_name"), "res/dfstory_0/task_storyname.png");
    // Clues count from 0 in the node names and from 1 in the file names: Image_clue_0 shows
    // task_club_1.png.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(pictureOf(pass->rootNode, "Image_clue_" + std::to_string(k)),
                  "res/dfstory_0/task_club_" + std::to_string(k + 1) + ".png");
    // Nothing is counted before the player goes on.
    EXPECT_EQ(uiData::curMapID, 9);
    EXPECT_EQ(uiData::curCoin, 40);

    // A copy, taken before the win screen opens, to compare its pictures with. If all five clues
    // were found, the pass showing them all would prove nothing, hence the check.
    const auto flags = uiData::mapClueInfo[0];
    ASSERT_LT(std::count(flags.begin(), flags.end(), 1), 5)
        << "the pass shows clues the player has not found";
    // Longer than the one second after which an ordinary level opens its win screen.
    stepSeconds(2);
    ASSERT_NE(passScreen(), nullptr) << "the pass stays until its button";
    EXPECT_EQ(winScreen(), nullptr);

    // The tap takes the pass screen away, so the pass pointer must not be used after it.
    tapNode(pass->buttons.front().get());
    step();
    EXPECT_EQ(passScreen(), nullptr);
    LayerWin* win = winScreen();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->getLocalZOrder(), 9999);
    EXPECT_FALSE(LayerFind::isCanTiming());
    EXPECT_EQ(adCallCount("hasFullAd 2"), 0u);
    for (size_t k = 0; k < 5; ++k) {
        // Unlike the pass, the win screen goes by the flags: a clue not yet found, such as one
        // with flag 0 at index 0, shows task_club_off_1.png.
        const std::string stem = flags[k] >= 1 ? "task_club_" : "task_club_off_";
        EXPECT_EQ(win->clueSprites[k]->getTexture()->key(),
                  "res/dfstory_0/" + stem + std::to_string(k + 1) + ".png");
    }
    EXPECT_EQ(uiData::curMapID, 10);
    // 2 marks a passed level and 1 an open one, so level 9 is done and level 10, the first of the
    // next chapter, can be played.
    EXPECT_EQ(uiData::mapInfo[9], 2);
    EXPECT_EQ(uiData::mapInfo[10], 1);
    // 40 + 25 for the win.
    EXPECT_EQ(uiData::curCoin, 65);
    EXPECT_TRUE(saveHoldsMemory());
    // Memory is dropped and read back, so the two checks below rest on the file alone.
    reloadFromSave();
    EXPECT_TRUE(uiData::checkMap(10));
    EXPECT_EQ(uiData::curMapID, 10);
}

TEST_F(TaskPassTest, OtherLevelsGoStraightToTheWinScreenAfterOneSecond)
{
    // 8 is the ninth level of its chapter, so no pass screen stands between it and the win.
    findEverything(8);
    EXPECT_EQ(passScreen(), nullptr);
    EXPECT_EQ(winScreen(), nullptr);
    // Just past the one second delay; before it, neither screen is there.
    stepSeconds(1.1f);
    EXPECT_EQ(passScreen(), nullptr);
    ASSERT_NE(winScreen(), nullptr);
    EXPECT_EQ(uiData::curMapID, 9);
}

TEST_F(TaskPassTest, TheLastLevelOfTheGamePassesItsChapterAndNextLeadsToTheMap)
{
    uiData::mapInfo[199] = 1;
    findEverything(199);
    LayerTaskPass* pass = passScreen();
    ASSERT_NE(pass, nullptr);
    // 199 / 10 = 19, the last chapter counted from zero.
    EXPECT_EQ(pictureOf(pass->rootNode, "Image_stroy_name"), "res/dfstory_19/task_storyname.png");
    EXPECT_EQ(pictureOf(pass->rootNode, "Image_clue_4"), "res/dfstory_19/task_club_5.png");
    tapNode(pass->buttons.front().get());
    step();
    LayerWin* win = winScreen();
    ASSERT_NE(win, nullptr);
    // There is no level 200 to move on to, so the current level stays while the level itself is
    // still marked as passed.
    EXPECT_EQ(uiData::curMapID, 199);
    EXPECT_EQ(uiData::mapInfo[199], 2);
    tapNode(win->buttons[4].get());
    EXPECT_TRUE(runningSceneShows<LayerBigMap>());
}

// A touch beside the button must neither close the pass, nor add a child to it, nor move the game
// on.
TEST_F(TaskPassTest, ThePassScreenTakesEveryTouchAndShowsNothing)
{
    findEverything(19);
    LayerTaskPass* pass = passScreen();
    ASSERT_NE(pass, nullptr);
    const size_t children = pass->getChildren().size();
    tap(engine::Vec2(40, 40)); // outside its button
    step();
    EXPECT_EQ(pass->getChildren().size(), children);
    // Compares the pointer, so a pass that was closed and opened anew would fail too.
    EXPECT_EQ(passScreen(), pass);
    EXPECT_EQ(uiData::curMapID, 19);
}

} // namespace
