// The logo's start-up steps and the main menu: its numbers, its buttons, the
// back key and the exit screen.
#include "tests/game_screens/MenuTestSupport.h"

#include "game/ads/LayerAdsCpiExit.h"
#include "game/screens/CounterNodes.h"
#include "game/screens/LayerLoading.h"
#include "game/screens/LayerLogo.h"
#include "game/screens/LayerMainUI.h"
#include "game/screens/LayerPause.h"
#include "game/screens/LayerShop.h"
#include "game/screens/LayerShopLife.h"

#include <functional>

namespace {

// Drives the start of the game frame by frame, from the logo through the main menu to its dialogs
// and the exit screen. A test first sets the static game data, then creates a scene, since
// creation and the first frame already act on that data; afterwards it steps frames or taps
// buttons. Results are read from the same static data, the recorded ad and sound calls, the node
// tree and the save file. LogoTest counts sounds by kind, while MainMenuTest keeps the opened menu
// for its tests.
class LogoTest : public MenuTest {
protected:
    // Counts starts of the menu music, so 0 before the switch and 1 after it show that the menu
    // starts it, once.
    size_t musicCount() const { return played("loopMusic", "/soundfind/bgmain.mp3"); }
    size_t preloadCount() const
    {
        // rfind with start position 0 matches only at the beginning of the entry, so a sound whose
        // path merely contains the word is not counted.
        return size_t(std::count_if(sounds->begin(), sounds->end(),
                                    [](const std::string& s) { return s.rfind("preload ", 0) == 0; }));
    }
};

TEST_F(LogoTest, CatchesUpOnFrameOnePreloadsOnFrameTwoAndOpensTheMenuOnFrame180)
{
    // A day stamp other than 0 also tells the logo that this is not a first run; with 0 the
    // catch-up would be skipped.
    uiData::lastAllDays = today() - 1; // closed yesterday: every life comes back
    uiData::HpNum = 1;
    runScene(LayerLogo::createScene());
    auto* logo = screenOfRunningScene<LayerLogo>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(adCallCount("closeBannerAd"), 1u) << "the banner is hidden at creation";
    // runScene has already run one frame, so the steps below count from 1: 1 + 1 + 177 = 179, and
    // one more reaches 180.
    EXPECT_EQ(logo->frameCount, 1);
    EXPECT_EQ(uiData::HpNum, 5);
    EXPECT_EQ(preloadCount(), 0u);

    step();
    EXPECT_GT(preloadCount(), 0u) << "the common effects on frame 2";
    const size_t preloads = preloadCount();

    step(177);
    EXPECT_EQ(logo->frameCount, 179);
    EXPECT_EQ(screenOfRunningScene<LayerLogo>(), logo);
    EXPECT_EQ(musicCount(), 0u);

    step();
    EXPECT_NE(screenOfRunningScene<LayerMainUI>(), nullptr) << "the main menu on frame 180";
    EXPECT_EQ(musicCount(), 1u);
    // The count taken on frame 2 must still hold after the scene change, so neither the later logo
    // frames nor the menu may preload again.
    EXPECT_EQ(preloadCount(), preloads) << "preloaded once";
}

TEST_F(LogoTest, ClosedFor299SecondsTheLogoLeavesTheCountdownAtZeroAndTheMenuAddsTheLife)
{
    uiData::lastAllDays = today();
    // 299 seconds is one short of the 300 that a life takes. The absence uses up the 100 seconds
    // left on the countdown, yet gives no life by itself.
    uiData::lastSecs = secondOfDayNow() - 299;
    uiData::onLineSecond = 100;
    uiData::HpNum = 3;
    runScene(LayerLogo::createScene());
    EXPECT_EQ(uiData::onLineSecond, 0);
    EXPECT_EQ(uiData::HpNum, 3) << "no life from the catch-up";

    // Frame 1 ran in runScene, so 179 more frames reach the switch on frame 180. The menu then
    // finds the countdown at 0, raises the lives from 3 to 4, restarts at 300 and saves both
    // values.
    step(179);
    ASSERT_NE(screenOfRunningScene<LayerMainUI>(), nullptr);
    EXPECT_EQ(uiData::HpNum, 4);
    EXPECT_EQ(uiData::onLineSecond, 300);
    EXPECT_EQ(savedField(save_layout::kHpNum), 4);
    EXPECT_EQ(savedField(save_layout::kOnLineSecond), 300);
}

TEST_F(LogoTest, ResumesTheProgressAtCreation)
{
    struct Case {
        int lastOpen;
        bool lastWon;
        int expectedCurrent;
        int32_t expectedState199;
    };
    // The current map is 5 before; only a won 198 leads on (there is no map after 199).
    for (const Case& c :
         {Case{198, true, 199, 1}, Case{198, false, 5, 0}, Case{199, false, 5, 1}, Case{199, true, 5, 2}}) {
        // Without the reset, map 199, opened by the first case, would still be open in the second,
        // which expects it at 0.
        uiData::resetForTests();
        uiData::getInstance();
        // In mapInfo 2 stands for won, 1 for open and 0 for locked. With lastOpen 198 the loop
        // marks 0 to 197 as won, and the next line sets 198 by itself.
        for (int id = 0; id < c.lastOpen; ++id) uiData::mapInfo[id] = 2;
        uiData::mapInfo[c.lastOpen] = c.lastWon ? 2 : 1;
        uiData::curMapID = 5;
        // The scene is created but never run, which proves that the progress is resumed during
        // creation and not on the first frame.
        ASSERT_TRUE(LayerLogo::createScene());
        EXPECT_EQ(uiData::curMapID, c.expectedCurrent) << c.lastOpen << (c.lastWon ? " won" : " open");
        EXPECT_EQ(uiData::mapInfo[199], c.expectedState199) << c.lastOpen << (c.lastWon ? " won" : " open");
    }
}

// Opens the main menu directly, without the logo's 180 frames, unless a test needs the logo's
// catch-up first.
class MainMenuTest : public MenuTest {
protected:
    // Replaces the menu of an earlier call, so a loop gets a fresh one per case. The result is
    // null when the running scene's first child is not a LayerMainUI.
    LayerMainUI* openMenu()
    {
        runScene(LayerMainUI::createScene());
        menu = screenOfRunningScene<LayerMainUI>();
        return menu;
    }
    // Needs a successful openMenu first, because menu is dereferenced unchecked. An index out of
    // range throws from at() instead of reading past the buttons.
    engine::Button* button(int index) const { return menu->buttons.at(size_t(index)).get(); }

    // Not an owning pointer: the layer belongs to its scene, so this must not be used once that
    // scene has been released.
    LayerMainUI* menu = nullptr;
};

TEST_F(MainMenuTest, TheFirstRunStampsTheDayAndSaves)
{
    ASSERT_EQ(uiData::lastAllDays, 0);
    uiData::HpNum = 2;
    uiData::onLineSecond = 120;
    runScene(LayerLogo::createScene());
    EXPECT_EQ(uiData::HpNum, 2) << "the catch-up does nothing on a first run";
    EXPECT_EQ(uiData::onLineSecond, 120);
    // No file yet: the logo leaves the first run unsaved, so the file found after the switch can
    // only come from the menu.
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "/engine_find_rms_db"));

    step(179);
    ASSERT_NE(screenOfRunningScene<LayerMainUI>(), nullptr);
    EXPECT_EQ(uiData::lastAllDays, today());
    EXPECT_EQ(savedField(save_layout::kLastAllDays), today());

    // The next opening finds the stamp and saves nothing.
    std::filesystem::remove(dataFolder + "/engine_find_rms_db");
    // The file was deleted but the stamp in memory stays, so a menu that saved on each opening
    // would bring the file back and fail here.
    openMenu();
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "/engine_find_rms_db"));
}

TEST_F(MainMenuTest, TheCoinLabelCountsDownToTheCoinsLeftAfterABuy)
{
    uiData::lastAllDays = today();
    uiData::curCoin = 1200;
    uiData::HpNum = 4;
    openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(labelText(menu, counter_nodes::kCoins), "1200");

    tapNode(button(LayerMainUI::kLifeShop));
    auto shops = dialogsOver<LayerShopLife>(menu);
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->getLocalZOrder(), 9999);
    step(30); // the open effect
    tapNode(shops[0]->buttons[LayerShopLife::kBuy].get());
    // The purchase takes 1000 coins at once; only the label lags behind, which is why the frames
    // are collected afterwards.
    ASSERT_EQ(uiData::curCoin, 200);

    std::vector<std::string> shown;
    for (int frame = 0; frame < 12; ++frame) {
        step();
        shown.push_back(labelText(menu, counter_nodes::kCoins));
    }
    // Each frame takes off half the remaining gap, rounded down: 1200 - 500 = 700, and later 325 -
    // 62 = 263. At a gap of 1 half would round to 0, so the label goes straight to 200 and stays
    // there.
    EXPECT_EQ(shown, (std::vector<std::string>{"700", "450", "325", "263", "232", "216", "208", "204", "202",
                                               "201", "200", "200"}));
}

TEST_F(MainMenuTest, TheLifeShopButtonAndTheMarkersFollowTheLives)
{
    struct Case {
        int lives;
        bool full, video;
    };
    for (const Case& c :
         {Case{5, true, false}, Case{7, true, false}, Case{4, false, false}, Case{0, false, true}}) {
        uiData::lastAllDays = today();
        uiData::HpNum = c.lives;
        uiData::onLineSecond = 125;
        openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(labelText(menu, counter_nodes::kLives), std::to_string(c.lives));
        // 125 seconds are 2 minutes and 5 seconds, written with a slash. The text is set even with
        // full lives, when the label is hidden.
        EXPECT_EQ(labelText(menu, counter_nodes::kLifeCountdown), "02/05");
        EXPECT_EQ(find(menu, counter_nodes::kLivesFull)->isVisible(), c.full) << c.lives;
        EXPECT_EQ(find(menu, counter_nodes::kLifeCountdown)->isVisible(), !c.full) << c.lives;
        EXPECT_EQ(button(LayerMainUI::kLifeShop)->isEnabled(), !c.full) << c.lives;
        EXPECT_EQ(find(menu, "Sprite_Video")->isVisible(), c.video) << c.lives;
        tapNode(button(LayerMainUI::kLifeShop));
        EXPECT_EQ(dialogsOver<LayerShopLife>(menu).size(), c.full ? 0u : 1u) << c.lives;
    }
}

TEST_F(MainMenuTest, PlayOpensTheLoadingScreenAndAsksForLivesOnlyWhenNoneAreLeft)
{
    struct Case {
        int lives;
        bool videoReady;
        size_t videosAsked;
    };
    for (const Case& c : {Case{0, false, 0}, Case{0, true, 1}, Case{2, true, 0}}) {
        // The calls add up across menus, so without clearing them the third case would still count
        // the video asked for in the second.
        adCalls.clear();
        rewardAdReady = c.videoReady;
        uiData::lastAllDays = today();
        uiData::HpNum = c.lives;
        openMenu();
        tapNode(button(LayerMainUI::kPlay));
        // A tap only queues the new scene; the director switches to it on the next frame.
        step();
        EXPECT_NE(screenOfRunningScene<LayerLoading>(), nullptr) << c.lives << " lives";
        EXPECT_EQ(adCallCount("showRewardAd 6"), c.videosAsked) << c.lives << " lives";
        EXPECT_EQ(uiData::HpNum, c.lives) << "the lives come only with the video's outcome";
    }
}

TEST_F(MainMenuTest, TheButtonsOpenTheirDialogsOverTheMenu)
{
    using Opened = std::function<size_t(LayerMainUI*)>;
    // The dialog type is a template argument of dialogsOver, so a lambda per button hides it and
    // lets one loop check three different dialogs.
    const std::vector<std::pair<int, Opened>> cases = {
        {LayerMainUI::kSettings, [](LayerMainUI* m) { return dialogsOver<LayerPause>(m).size(); }},
        {LayerMainUI::kCoinShop, [](LayerMainUI* m) { return dialogsOver<LayerShop>(m).size(); }},
        {LayerMainUI::kLifeShop, [](LayerMainUI* m) { return dialogsOver<LayerShopLife>(m).size(); }},
    };
    for (const auto& [index, opened] : cases) {
        sounds->clear();
        uiData::lastAllDays = today();
        // Below 5 lives, because full lives disable the life shop button and its case would open
        // nothing.
        uiData::HpNum = 3;
        openMenu();
        tapNode(button(index));
        EXPECT_EQ(opened(menu), 1u) << "button " << index;
        EXPECT_EQ(menu->getChildren().back()->getLocalZOrder(), 9999) << "button " << index;
        EXPECT_EQ(played("effect", "/soundfind/click.mp3"), 1u) << "button " << index;
        // The dialog is modal: a second tap on the menu's button reaches the dialog only.
        tapNode(button(index));
        EXPECT_EQ(opened(menu), 1u) << "button " << index;
    }
    // Checked on the menu left by the last case of the loop.
    EXPECT_FALSE(button(LayerMainUI::kPromotion)->isVisible()) << "no promotion without a catalogue";
    EXPECT_EQ(menu->promotedAppId, 0);
}

TEST_F(MainMenuTest, TheRewardCallbackFillsTheMailboxAndOutlivesTheMenu)
{
    uiData::lastAllDays = today();
    ASSERT_FALSE(QMAdSDK::rewardAdCallback_);
    openMenu();
    ASSERT_TRUE(QMAdSDK::rewardAdCallback_);
    // The menu has to be really gone: the empty scene replaces it, the step carries out the
    // switch, and clearing scene drops the fixture's own reference.
    engine::Director::getInstance()->replaceScene(engine::Scene::create().get());
    step();
    scene = nullptr;
    // Called after the menu was released, so the callback may write only to the static ADsControl
    // fields and must not reach for the layer.
    QMAdSDK::rewardAdCallback_(true, 6);
    EXPECT_EQ(ADsControl::curVideoRewardID, 6);
    EXPECT_TRUE(ADsControl::RewardResult);
}

TEST_F(MainMenuTest, TheBackKeyStampsSavesAndOpensAnExitScreenEachTime)
{
    // Old values on purpose: a stamp that already matched today would not show whether the back
    // key wrote it.
    uiData::lastAllDays = today() - 3;
    uiData::lastSecs = 5;
    openMenu();
    tapNode(button(LayerMainUI::kCoinShop));
    auto* shop = dialogsOver<LayerShop>(menu).at(0);

    backKey(engine::KeyCode::Enter);
    EXPECT_TRUE(dialogsOver<LayerAdsCpiExit>(menu).empty()) << "only the back key";

    // Moves the time on after the menu opened, so the saved second must be that of the key press.
    clock.advance(42);
    backKey();
    EXPECT_EQ(uiData::lastAllDays, today());
    EXPECT_EQ(uiData::lastSecs, secondOfDayNow());
    EXPECT_EQ(savedField(save_layout::kLastAllDays), today());
    EXPECT_EQ(savedField(save_layout::kLastSecs), secondOfDayNow());
    backKey();
    const auto exits = dialogsOver<LayerAdsCpiExit>(menu);
    ASSERT_EQ(exits.size(), 2u) << "a second exit screen above the first";
    // Drawn in child order at one z-order: the shop first, then the exit screens.
    const auto& children = menu->getChildren();
    // Gives a node's index among the menu's children. A node that is not there gets the child
    // count, which is higher than any real index.
    auto position = [&](engine::Node* n) {
        return std::find_if(children.begin(), children.end(), [n](const auto& c) { return c.get() == n; }) -
               children.begin();
    };
    EXPECT_LT(position(shop), position(exits[0]));
    EXPECT_LT(position(exits[0]), position(exits[1]));
    for (auto* exit : exits) {
        EXPECT_EQ(exit->getLocalZOrder(), 9999);
        EXPECT_FALSE(find(exit, "Node_exit_ad")->isVisible());
        EXPECT_TRUE(find(exit, "Node_exit")->isVisible());
    }
    EXPECT_EQ(adCallCount("closeBannerAd"), 2u) << "each exit screen hides the banner";
}

TEST_F(MainMenuTest, TheExitScreenStaysOrEndsTheGame)
{
    struct Case {
        int installDays;
        size_t bannersShown;
    };
    for (const Case& c : {Case{0, 0}, Case{2, 1}}) {
        adCalls.clear();
        uiDataTime::installDays = c.installDays;
        uiData::lastAllDays = today();
        openMenu();
        // With 2 days the menu has already shown a banner while opening. Clearing here leaves only
        // the one that staying in the game brings back.
        adCalls.clear(); // the menu's own banner
        backKey();
        auto* exit = dialogsOver<LayerAdsCpiExit>(menu).at(0);
        step(30);
        // Button 0 stays in the game and removes the exit screen; button 1, tapped after the loop,
        // quits.
        tapNode(exit->buttons.at(0).get());
        EXPECT_TRUE(dialogsOver<LayerAdsCpiExit>(menu).empty());
        EXPECT_EQ(adCallCount("showBannerAd 0"), c.bannersShown) << c.installDays << " days";
        EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    }
    // Reuses the menu of the last case, whose exit screen was closed, so at(0) is the newly opened
    // one.
    backKey();
    step(30);
    tapNode(dialogsOver<LayerAdsCpiExit>(menu).at(0)->buttons.at(1).get());
    EXPECT_TRUE(engine::Director::getInstance()->isEnded()) << "quit ends the engine";
    // installDays is static and would otherwise carry the 2 days into the tests that follow.
    uiDataTime::resetForTests();
}

TEST_F(MainMenuTest, ABannerFromTheSecondDayOn)
{
    for (int days : {0, 1}) {
        adCalls.clear();
        // The count starts at 0 on the day of installation, so 1 is the second day and the first
        // with a banner.
        uiDataTime::installDays = days;
        uiData::lastAllDays = today();
        openMenu();
        EXPECT_EQ(adCallCount("showBannerAd 0"), days > 0 ? 1u : 0u) << days;
    }
    uiDataTime::resetForTests();
}

TEST_F(MainMenuTest, OnATallScreenOnlyTheTopBarIsLifted)
{
    uiData::mobile_NeedUpUI = true;
    uiData::mobileOffY = 161;
    uiData::lastAllDays = today();
    openMenu();
    // The lift is half of mobileOffY without its fraction: 161 gives 80. Keeping the half would
    // put the bar at 1240.5 and fail.
    EXPECT_FLOAT_EQ(find(menu, "Node_Ui_Top")->getPositionY(), 1160 + 80);
    EXPECT_FLOAT_EQ(find(menu, "Node_Ui_Down")->getPositionY(), 0);
}

} // namespace
