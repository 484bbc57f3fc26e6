// The win and fail screens on the generated layouts, laid over a running scene
// as the play scene lays them: the outcome applied once and saved, the coin
// payout credited before its animation, the rate offer, the video reward, the
// life shop and the ways on.
#include "tests/game_screens/ResultTestSupport.h"

#include "game/data/RecordStore.h"

#include "engine/ui/TextAtlas.h"
#include "game/app/ObjEffectExp.h"
#include "game/screens/LayerBigMap.h"
#include "game/screens/LayerFail.h"
#include "game/screens/LayerLoading.h"
#include "game/screens/LayerRate.h"
#include "game/screens/LayerShop.h"
#include "game/screens/LayerShopLife.h"
#include "game/screens/LayerWin.h"

namespace {

// Creating a screen already applies the outcome, so the tests prepare uiData first, then call
// show() or win(), and may check coins, lives and the save without stepping a frame. Steps are
// needed only for what moves or is polled: flights, labels, the reward mailbox and scene changes.
class ResultScreensTest : public ResultTest {
protected:
    void SetUp() override
    {
        ResultTest::SetUp();
        // show() adds its screen to the running scene, so there has to be one before any test
        // begins.
        runScene(engine::Scene::create());
    }

    // The screen over the running scene at z-order 9999, as the play scene adds it.
    template <typename Screen>
    Screen* show()
    {
        engine::RefPtr<Screen> screen = Screen::create();
        if (!screen) return nullptr;
        runningScene()->addChild(screen.get(), 9999);
        return screen.get();
    }
    LayerWin* win(int mapId)
    {
        // Set before the screen is created, because the win is booked for the current level during
        // creation and curMapID has moved on by the time this returns.
        uiData::curMapID = mapId;
        return show<LayerWin>();
    }
    template <typename Child>
    static size_t countOf(engine::Node* parent)
    {
        return childrenOf<Child>(parent).size();
    }
};

// ---- the win ----

TEST_F(ResultScreensTest, WinningCountsTheLevelOpensTheNextPaysAndSavesAtCreation)
{
    // The level pays 25 coins, so 30 become 55. An entry of mapInfo is 1 for an open level and
    // grows by one with each win: level 12 goes from 2 to 3, and level 13 is opened with 1.
    uiData::curCoin = 30;
    uiData::mapInfo[12] = 2; // won once before
    LayerWin* screen = win(12);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(uiData::curMapID, 13);
    EXPECT_EQ(uiData::mapInfo[12], 3);
    EXPECT_EQ(uiData::mapInfo[13], 1);
    EXPECT_EQ(uiData::curCoin, 55);
    EXPECT_TRUE(saveHoldsMemory());
    EXPECT_EQ(effectCount("soundfind/win.mp3"), 1u);

    // A process killed right after the screen appeared keeps all of it.
    reloadFromSave();
    EXPECT_EQ(uiData::curCoin, 55);
    EXPECT_EQ(uiData::curMapID, 13);
    EXPECT_EQ(uiData::mapInfo[12], 3);
    EXPECT_EQ(uiData::mapInfo[13], 1);
}

// Every save the win screen makes holds the level's coins only together with
// the win: a process killed between two saves must not keep the coins of a
// level that it will be asked to play (and pay) again.
TEST_F(ResultScreensTest, EverySaveOfTheWinHoldsItsCoinsOnlyWithTheWin)
{
    uiData::curCoin = 30;
    uiData::mapInfo[5] = 1;    // open, as a level being played is
    uiData::firstRate = false; // the fourth level on also offers the rating, which saves too
    int saves = 0;
    // The hook runs inside each save and uses the locals of this test by reference. It is taken
    // out again below, before they go out of scope, so that no later save calls it.
    RecordStore::setTemporaryNameSourceForTests([&] {
        // Called as a save opens its file, before it takes the values from memory.
        ++saves;
        // Any amount other than the starting 30 means the payout is already in memory and about to
        // be saved. The win must then be there too, with the entry raised from 1 to 2.
        if (uiData::curCoin != 30) {
            EXPECT_EQ(uiData::mapInfo[5], 2) << "save " << saves << " pays without the win";
        }
        static int unique = 0;
        return "win-" + std::to_string(++unique);
    });
    ASSERT_NE(win(5), nullptr);
    RecordStore::setTemporaryNameSourceForTests({});
    // Without a save the hook would never have run, and the test would have checked nothing.
    EXPECT_GT(saves, 0);
    EXPECT_EQ(uiData::curCoin, 55);
}

// Each frame adds half of the remaining gap, rounded down but at least 1. From 30 to 55 the gap is
// 25, so 12 are added for 42; then 6 for 48, 3 for 51, 2 for 53, 1 for 54 and 1 for 55.
TEST_F(ResultScreensTest, TheCoinLabelStandsWhileTheCoinFliesThenClosesHalfTheGapEachFrame)
{
    uiData::curCoin = 30;
    LayerWin* screen = win(5);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(uiData::curCoin, 55); // credited before the flight
    EXPECT_EQ(childrenNamed(screen, "Node_fly_coin"), 1u);

    // Holds only the changes of the text, so the long stand at 30 is a single entry and the list
    // does not depend on how many frames the flight takes.
    std::vector<std::string> shown = {screen->bar.coinLabel->getString()};
    for (int frame = 0; frame < 150; ++frame) {
        step();
        if (shown.back() != screen->bar.coinLabel->getString())
            shown.push_back(screen->bar.coinLabel->getString());
        if (frame == 68) {
            EXPECT_EQ(screen->bar.coinLabel->getString(), "30") << "still flying";
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"30", "42", "48", "51", "53", "54", "55"}));
    EXPECT_EQ(childrenNamed(screen, "Node_fly_coin"), 0u);
    EXPECT_EQ(effectCount("soundfind/getcoin.mp3"), 1u);
    EXPECT_EQ(uiData::curCoin, 55);
}

TEST_F(ResultScreensTest, LeavingTheWinScreenAtOnceKeepsTheCoins)
{
    struct Case {
        const char* button;
        bool toLoading;
    };
    for (Case c : {Case{"Button_4", true}, Case{"Button_0", false}, Case{"Button_3", false}}) {
        SCOPED_TRACE(c.button);
        uiData::curCoin = 30;
        // The previous case has left for another scene, so each case starts over on a new one.
        runScene(engine::Scene::create());
        LayerWin* screen = win(20);
        ASSERT_NE(screen, nullptr);
        tapNode(find(screen->rootNode, c.button)); // before the coin has landed
        if (c.toLoading) EXPECT_TRUE(runningSceneShows<LayerLoading>());
        else EXPECT_TRUE(runningSceneShows<LayerBigMap>());
        // Were the coins paid again on landing, the total would now be 80 instead of 55.
        step(80); // longer than the flight
        EXPECT_EQ(uiData::curCoin, 55);
        EXPECT_TRUE(saveHoldsMemory());
    }
}

// Levels count from 0, so win(2) is the third level and win(3) the fourth. The offer depends on
// firstRate, which is set and saved as the dialog appears, whatever the player answers.
TEST_F(ResultScreensTest, TheRatingIsOfferedOnceFromTheFourthLevelOn)
{
    uiData::firstRate = false;
    LayerWin* third = win(2);
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(uiData::firstRate);
    EXPECT_EQ(countOf<LayerRate>(third), 0u);

    LayerWin* fourth = win(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(countOf<LayerRate>(fourth), 1u);
    EXPECT_TRUE(uiData::firstRate);
    EXPECT_TRUE(saveHoldsMemory());

    // A following level, the same level again and a far one: none of them may bring the offer
    // back.
    for (int later : {4, 3, 150}) {
        LayerWin* again = win(later);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(countOf<LayerRate>(again), 0u) << later;
    }
    reloadFromSave();
    EXPECT_TRUE(uiData::firstRate);
    // show() does not choose a level itself, and the reload has just restored the saved one, so
    // the level that first made the offer is set again.
    uiData::curMapID = 3;
    EXPECT_EQ(countOf<LayerRate>(show<LayerWin>()), 0u) << "never again after a restart";
}

// The total goes from 30 to 55 with the win and to 255 with the video. If the shop and the win
// screen both took the result, it would be 455.
TEST_F(ResultScreensTest, AVideoOnTheWinScreenPaysTwoHundredCoinsOnce)
{
    uiData::curCoin = 30;
    LayerWin* screen = win(7);
    ASSERT_NE(screen, nullptr);
    step(80); // the 25 coins have landed
    tapNode(screen->buttons[5].get());
    EXPECT_EQ(adCallCount("showRewardAd 0"), 1u);

    // The coin shop opened over the win screen polls the same mailbox.
    screen->addChild(LayerShop::create().get(), 9999);
    ADsControl::writeRewardResult(true, kRewardCoins);
    step();
    EXPECT_EQ(uiData::curCoin, 255);
    // Whoever takes the result empties the mailbox, which is what keeps the second reader from
    // paying again.
    EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty);
    EXPECT_TRUE(saveHoldsMemory());
    EXPECT_EQ(childrenNamed(screen, "Node_fly_coin"), 1u);
    step(120);
    EXPECT_EQ(uiData::curCoin, 255);
    EXPECT_EQ(screen->bar.coinLabel->getString(), "255");
    // One sound for the coins of the win and one for those of the video.
    EXPECT_EQ(effectCount("soundfind/getcoin.mp3"), 2u);
}

TEST_F(ResultScreensTest, TheWinScreenTakesOnlyASuccessfulCoinVideo)
{
    struct Case {
        bool earned;
        int rewardId;
        int coins;
        int leftInMailbox;
    };
    // A failed coin video is taken out of the mailbox without pay. Results for a hint or a life
    // are not this screen's business and stay there, even though they were earned. The 55 coins
    // are the 30 at the start and the 25 of the win.
    for (Case c : {Case{false, kRewardCoins, 55, ADsControl::kMailboxEmpty},
                   Case{true, kRewardHint, 55, kRewardHint}, Case{true, kRewardLife, 55, kRewardLife}}) {
        SCOPED_TRACE(c.rewardId);
        uiData::curCoin = 30;
        ASSERT_NE(win(7), nullptr);
        ADsControl::writeRewardResult(c.earned, c.rewardId);
        step(100);
        EXPECT_EQ(uiData::curCoin, c.coins);
        EXPECT_EQ(ADsControl::curVideoRewardID, c.leftInMailbox);
        // Two of the cases leave a result behind, which the next screen must not find.
        ADsControl::resetForTests();
    }
}

TEST_F(ResultScreensTest, WithoutAVideoTheVideoButtonShowsTheNotice)
{
    rewardAdReady = false;
    LayerWin* screen = win(7);
    ASSERT_NE(screen, nullptr);
    tapNode(screen->buttons[5].get());
    EXPECT_EQ(adCallCount("showRewardAd 0"), 0u);
    // The notice is the newest child of the root node, and it stands at the button's own position.
    auto* notice = dynamic_cast<ObjEffectExp*>(screen->rootNode->getChildren().back().get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->kind, ObjEffectExp::kNoVideo);
    EXPECT_EQ(notice->getPosition(), screen->buttons[5]->getPosition());
}

TEST_F(ResultScreensTest, NextLeadsToTheLevelTheWinOpenedAndAfterTheLastLevelToTheMap)
{
    struct Case {
        int mapId;
        bool toLoading;
        int current;
    };
    // Level 199 is the last one. Winning 198 moves on to 199, but winning 199 leaves the current
    // level where it is, and the same button then leads to the map.
    for (Case c : {Case{5, true, 6}, Case{198, true, 199}, Case{199, false, 199}}) {
        SCOPED_TRACE(c.mapId);
        runScene(engine::Scene::create());
        LayerWin* screen = win(c.mapId);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(uiData::curMapID, c.current);
        tapNode(screen->buttons[4].get());
        if (c.toLoading) EXPECT_TRUE(runningSceneShows<LayerLoading>());
        else EXPECT_TRUE(runningSceneShows<LayerBigMap>());
    }
}

TEST_F(ResultScreensTest, TheShopButtonsOpenTheShopsOverTheWinScreen)
{
    // Below the full five, since the life shop's button takes no touch when the lives are full.
    uiData::HpNum = 3;
    LayerWin* screen = win(7);
    ASSERT_NE(screen, nullptr);
    tapNode(screen->buttons[1].get());
    EXPECT_EQ(countOf<LayerShop>(screen), 1u);
    // The coin shop was added last, so it is the last child. It has to go before the win screen's
    // own button is tapped.
    screen->removeChild(screen->getChildren().back().get());
    tapNode(screen->buttons[2].get());
    EXPECT_EQ(countOf<LayerShopLife>(screen), 1u);
}

TEST_F(ResultScreensTest, TheClueStripShowsTheChapterFlagsAsTheyAre)
{
    // Only the third flag is set, so only the third picture is the lit one. Flags and sprite names
    // count from 0 while the picture files count from 1: flag 2 belongs to Sprite_clue_2 and
    // task_club_3.png.
    uiData::mapClueInfo[0] = {0, 0, 1, 0, 0};
    LayerWin* screen = win(4);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->clueSprites.size(), 5u);
    const std::vector<std::string> expected = {
        "res/dfstory_0/task_club_off_1.png", "res/dfstory_0/task_club_off_2.png",
        "res/dfstory_0/task_club_3.png", "res/dfstory_0/task_club_off_4.png",
        "res/dfstory_0/task_club_off_5.png"};
    for (size_t k = 0; k < 5; ++k) {
        ASSERT_NE(screen->clueSprites[k]->getTexture(), nullptr);
        EXPECT_EQ(screen->clueSprites[k]->getTexture()->key(), expected[k]);
        EXPECT_EQ(screen->clueSprites[k]->getName(), "Sprite_clue_" + std::to_string(k));
        EXPECT_EQ(screen->clueSprites[k]->getParent()->getName(), "Node_ui_top");
    }
}

// ---- the loss ----

TEST_F(ResultScreensTest, ALossSpendsALifeRestartsTheRefillAndSaves)
{
    struct Case {
        int livesBefore;
        int livesAfter;
        int countdownAfter;
        bool lifeShopAtOnce;
        bool retryPlays;
    };
    // With 3 lives, one is spent and the retry plays. With 1, the last is spent, so the life shop
    // opens at once and the retry only opens it again. With 0 there is nothing to spend, and the
    // countdown keeps its 120 seconds.
    for (Case c :
         {Case{3, 2, 300, false, true}, Case{1, 0, 300, true, false}, Case{0, 0, 120, true, false}}) {
        SCOPED_TRACE(c.livesBefore);
        runScene(engine::Scene::create());
        uiData::HpNum = c.livesBefore;
        uiData::onLineSecond = 120;
        // A marker value: if it is still 5 afterwards, the screen has not stamped the day.
        uiData::lastAllDays = 5;
        uiData::curMapID = 33;
        LayerFail* screen = show<LayerFail>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(uiData::HpNum, c.livesAfter);
        EXPECT_EQ(uiData::onLineSecond.load(), c.countdownAfter);
        EXPECT_EQ(uiData::lastAllDays != 5, c.livesBefore > 0) << "stamped only when a life was spent";
        EXPECT_EQ(uiData::curMapID, 33);
        EXPECT_EQ(countOf<LayerShopLife>(screen), c.lifeShopAtOnce ? 1u : 0u);
        if (c.livesBefore > 0) {
            EXPECT_TRUE(saveHoldsMemory());
        }
        // The bar's texts are read after a frame has passed. The countdown is shown as minutes and
        // seconds, so 300 seconds read "05/00" and 120 read "02/00".
        step();
        EXPECT_EQ(screen->bar.lifeLabel->getString(), std::to_string(c.livesAfter));
        EXPECT_EQ(screen->bar.bigLifeLabel->getString(), std::to_string(c.livesAfter));
        EXPECT_EQ(screen->bar.timeLabel->getString(), c.countdownAfter == 300 ? "05/00" : "02/00");

        // Retry: the same level through the loading screen, or the life shop again.
        for (auto& child : std::vector<engine::RefPtr<engine::Node>>(screen->getChildren()))
            if (dynamic_cast<LayerShopLife*>(child.get())) screen->removeChild(child.get());
        tapNode(screen->buttons[3].get());
        if (c.retryPlays) {
            EXPECT_TRUE(runningSceneShows<LayerLoading>());
        } else {
            EXPECT_EQ(countOf<LayerShopLife>(screen), 1u);
            step();
            // The fail screen is still on top of the running scene, so the retry without lives has
            // not led away from it.
            EXPECT_EQ(runningScene()->getChildren().back().get(), screen);
        }
        EXPECT_EQ(uiData::HpNum, c.livesAfter) << "spent once";
    }
    // The event counts levels from 1, so map 33 is reported as 34.
    EXPECT_TRUE(logged("LeaderBoard: onEventLevelFail 34"));
    EXPECT_EQ(effectCount("soundfind/lose.mp3"), 3u);
}

TEST_F(ResultScreensTest, TheFailScreensMapButtonLeadsToTheMap)
{
    LayerFail* screen = show<LayerFail>();
    ASSERT_NE(screen, nullptr);
    tapNode(screen->buttons[0].get());
    EXPECT_TRUE(runningSceneShows<LayerBigMap>());
}

TEST_F(ResultScreensTest, ShowMeHidesTheFailScreenUntilTheNextTap)
{
    // One life is spent on creation and two remain, so a retry would really start the level. That
    // gives the later check that no retry happened its meaning.
    uiData::HpNum = 3;
    LayerFail* screen = show<LayerFail>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->lookButton, nullptr);
    ASSERT_NE(screen->lookBackHint, nullptr);
    step(30);
    // Lists the visibility of the direct children in their order. Comparing two such lists also
    // notices an added child, such as a touch ripple, because the lengths would differ.
    auto shown = [&] {
        std::vector<bool> visible;
        for (const auto& child : screen->getChildren()) visible.push_back(child->isVisible());
        return visible;
    };
    const std::vector<bool> before = shown();
    const int32_t livesBefore = uiData::HpNum;
    EXPECT_FALSE(screen->lookBackHint->isVisible());

    tapNode(screen->lookButton);
    ASSERT_TRUE(screen->isLookingAtThePictures());
    for (const auto& child : screen->getChildren())
        EXPECT_EQ(child->isVisible(), child.get() == screen->lookBackHint) << child->getName();

    // The next tap, wherever it lands (here where the retry button was), only brings the screen back.
    tapNode(screen->buttons[3].get());
    EXPECT_FALSE(screen->isLookingAtThePictures());
    EXPECT_EQ(shown(), before) << "all back as it was, and no ripple for the tap that returns";
    // A scene change would show only after a step, so one is taken before looking for the fail
    // screen.
    step();
    EXPECT_EQ(runningScene()->getChildren().back().get(), screen) << "no retry";
    EXPECT_EQ(uiData::HpNum, livesBefore);

    // And again, as often as the player likes.
    tapNode(screen->lookButton);
    EXPECT_TRUE(screen->isLookingAtThePictures());
    tap({20, 20});
    EXPECT_FALSE(screen->isLookingAtThePictures());
}

// ---- both ----

TEST_F(ResultScreensTest, WithFullLivesTheLifeShopIsDimmedAndTheFullSignShown)
{
    struct Case {
        bool winScreen;
        int lives; // as the screen shows them
        bool full;
    };
    // Five lives or more count as full, so 7 behaves like 5 while 4 leaves the shop open. For the
    // fail screen to show 5, it has to start with 6.
    for (Case c : {Case{true, 5, true}, Case{true, 7, true}, Case{true, 4, false}, Case{false, 5, true},
                   Case{false, 4, false}}) {
        SCOPED_TRACE(testing::Message() << (c.winScreen ? "win " : "fail ") << c.lives);
        // The fail screen spends one life first.
        uiData::HpNum = c.winScreen ? c.lives : c.lives + 1;
        ResultBar* bar = nullptr;
        engine::Button* lifeShop = nullptr;
        if (c.winScreen) {
            LayerWin* screen = win(7);
            ASSERT_NE(screen, nullptr);
            bar = &screen->bar;
            lifeShop = screen->buttons[2].get();
        } else {
            LayerFail* screen = show<LayerFail>();
            ASSERT_NE(screen, nullptr);
            bar = &screen->bar;
            lifeShop = screen->buttons[2].get();
        }
        // The bar and the button are compared after a frame has run.
        step();
        EXPECT_EQ(bar->spriteFull->isVisible(), c.full);
        EXPECT_EQ(bar->timeLabel->isVisible(), !c.full);
        // The dimmed look and the refusal of touches are separate properties of the button, so
        // both are checked.
        EXPECT_EQ(lifeShop->isBright(), !c.full);
        EXPECT_EQ(lifeShop->isTouchEnabled(), !c.full);
    }
}

TEST_F(ResultScreensTest, TheRefillCountdownRunningOutOnAResultScreenAddsALife)
{
    uiData::HpNum = 3;
    LayerWin* screen = win(7);
    ASSERT_NE(screen, nullptr);
    // Set only after the screen exists, so that it is the screen's own frame that finds the
    // countdown at zero, raises the lives from 3 to 4 and starts again at 300.
    uiData::onLineSecond = 0;
    step();
    EXPECT_EQ(uiData::HpNum, 4);
    EXPECT_EQ(uiData::onLineSecond.load(), 300);
    EXPECT_TRUE(saveHoldsMemory());
    // The label is checked only after a further frame, while the lives and the save are already
    // right after the first.
    step();
    EXPECT_EQ(screen->bar.lifeLabel->getString(), "4");
}

} // namespace
