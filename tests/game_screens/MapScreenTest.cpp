// The level map on the generated layout: level looks from the save, the page
// it opens on, the page buttons, level taps and the coin and life bar.
#include "tests/game_screens/ScreenTestSupport.h"

#include "engine/ui/TextAtlas.h"
#include "game/screens/LayerBigMap.h"
#include "game/screens/LayerLoading.h"

namespace {

// Opens the level map from prepared progress and checks what it draws and how it answers taps.
// Tests set the static uiData, call openMap, then tap buttons or step frames and read the layer's
// nodes back. Level buttons are found by map id through their page, and their state is compared as
// one Look value. Page turns need settle before positions are read, and a tapped level reaches its
// loading screen only on the next frame.
class MapScreenTest : public ScreenTest {
protected:
    // Returns null when no scene was made or its first child is another layer. The layer belongs
    // to the scene, so a second call can invalidate an earlier result.
    LayerBigMap* openMap()
    {
        runScene(LayerBigMap::createScene());
        return scene ? dynamic_cast<LayerBigMap*>(scene->getChildren().front().get()) : nullptr;
    }
    // Pages are numbered from 1 and buttons from 0: map 47 is Button_7 on Panel_5. The page is not
    // checked for null, so mapId must lie within the existing maps.
    static engine::Button* levelButton(LayerBigMap* map, int mapId)
    {
        engine::Node* page = map->pageView->getChildByName("Panel_" + std::to_string(mapId / 10 + 1));
        return dynamic_cast<engine::Button*>(page->getChildByName("Button_" + std::to_string(mapId % 10)));
    }
    // Groups the four visible signs of a level button; the defaulted comparison lets a test check
    // them together.
    struct Look {
        bool bright, touchable, number, wonMark;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(LayerBigMap* map, int mapId)
    {
        engine::Button* b = levelButton(map, mapId);
        return {b->isBright(), b->isTouchEnabled(), b->getChildByName("AtlasLabel_Lv")->isVisible(),
                b->getChildByName("Image_on")->isVisible()};
    }
    // A locked level hides even its number. Winning changes just one sign against an open level,
    // the mark, so a won level can still be tapped.
    static constexpr Look kLocked{false, false, false, false};
    static constexpr Look kOpen{true, true, true, false};
    static constexpr Look kWon{true, true, true, true};

    // Effects are played by full path once the file exists.
    size_t effectCount(const std::string& name) const { return soundCount(name); }
    // Waits out a page slide.
    static void settle() { step(int(engine::PageView::kSettleSeconds * 60) + 2); }
};

TEST_F(MapScreenTest, FreshSaveOpensOnlyTheFirstLevel)
{
    LayerBigMap* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(lookOf(map, 0), kOpen);
    // Starts at 1 because map 0 is the single open level of a fresh save.
    for (int mapId = 1; mapId < uiData::kLevelCount; ++mapId) {
        EXPECT_EQ(lookOf(map, mapId), kLocked) << mapId;
        EXPECT_EQ(levelButton(map, mapId)->getTag(), mapId);
    }
}

TEST_F(MapScreenTest, AWonLevelShowsItsMarkAndTheNextOneIsOpen)
{
    uiData::curMapID = 0;
    // Acts on curMapID, which is why that is set first. It marks map 0 as won and opens map 1, but
    // not map 2.
    uiData::winCurrentLevel();
    LayerBigMap* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(lookOf(map, 0), kWon);
    EXPECT_EQ(lookOf(map, 1), kOpen);
    EXPECT_EQ(lookOf(map, 2), kLocked);
}

TEST_F(MapScreenTest, OpensOnTheChapterOfTheCurrentLevel)
{
    uiData::curMapID = 47;
    LayerBigMap* map = openMap();
    ASSERT_NE(map, nullptr);
    // 47 / 10 = 4 counts pages from 0, while the page's name counts from 1, hence Panel_5 below.
    EXPECT_EQ(map->pageView->getCurrentPageIndex(), 4);
    EXPECT_EQ(map->curPageIndex, 4);
    const std::vector<engine::Node*> pages = map->pageView->getPages();
    ASSERT_EQ(pages.size(), 20u);
    EXPECT_EQ(pages[4]->getName(), "Panel_5");
    // Pages stand one page width apart, the shown one at the view's left edge.
    const float width = map->pageView->getContentSize().width;
    EXPECT_GT(width, 0);
    EXPECT_FLOAT_EQ(pages[4]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(pages[5]->getPositionX(), width);
    // A page's position is its distance from the shown page times the width: (0 - 4) for the first
    // and (19 - 4) for the last.
    EXPECT_FLOAT_EQ(pages[0]->getPositionX(), -4 * width);
    EXPECT_FLOAT_EQ(pages[19]->getPositionX(), 15 * width);
}

TEST_F(MapScreenTest, TappingALockedLevelDoesNothing)
{
    LayerBigMap* map = openMap();
    ASSERT_NE(map, nullptr);
    tapNode(levelButton(map, 3));
    step();
    EXPECT_EQ(uiData::curMapID, 0);
    EXPECT_EQ(runningScene(), scene.get());
    EXPECT_EQ(effectCount(LayerBase::kClickSound), 0u);

    // Proves that taps do reach this page, so the silence above comes from the lock and not from a
    // missed tap.
    tapNode(levelButton(map, 0)); // the open one beside it answers
    EXPECT_EQ(effectCount(LayerBase::kClickSound), 1u);
    // The loading scene is only queued here, as no frame has been stepped since the tap.
    EXPECT_NE(engine::Director::getInstance()->getNextScene(), nullptr);
}

TEST_F(MapScreenTest, PageButtonsTurnPagesWithinTheMap)
{
    LayerBigMap* map = openMap();
    ASSERT_NE(map, nullptr);
    engine::Button* previous = map->barButtons[3].get();
    engine::Button* next = map->barButtons[4].get();
    // Nothing lies before page 0, so the previous button is hidden there; the last page treats its
    // next button differently.
    EXPECT_FALSE(previous->isVisible());
    EXPECT_TRUE(next->isVisible());

    tapNode(next);
    settle();
    EXPECT_EQ(map->pageView->getCurrentPageIndex(), 1);
    EXPECT_TRUE(previous->isVisible());
    EXPECT_FLOAT_EQ(map->pageView->getPages()[1]->getPositionX(), 0);

    tapNode(previous);
    settle();
    EXPECT_EQ(map->pageView->getCurrentPageIndex(), 0);
    EXPECT_FALSE(previous->isVisible());
}

TEST_F(MapScreenTest, OnTheLastPageTheNextButtonStaysAndDoesNothing)
{
    // 195 / 10 = 19, the last of the 20 pages.
    uiData::curMapID = 195;
    LayerBigMap* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->pageView->getCurrentPageIndex(), 19);
    EXPECT_TRUE(map->barButtons[4]->isVisible());
    tapNode(map->barButtons[4].get());
    settle();
    EXPECT_EQ(map->pageView->getCurrentPageIndex(), 19);
    // The index alone would not show a page that slid away and stopped halfway, so the position is
    // checked too.
    EXPECT_FLOAT_EQ(map->pageView->getPages()[19]->getPositionX(), 0);
}

TEST_F(MapScreenTest, AnOpenLevelStartsItsLoadingScreenAndAsksForLivesWhenNoneAreLeft)
{
    struct Case {
        int lives;
        bool videoReady;
        size_t videosAsked;
    };
    // Lives left mean no video even if one is ready, and without a ready video the level starts
    // all the same.
    for (const Case& c : {Case{3, true, 0}, Case{0, true, 1}, Case{0, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, video ready " + std::to_string(c.videoReady));
        adCalls.clear();
        uiData::mapInfo[12] = 1;
        // Makes the map open on the page of level 12, so that its button is on screen for the tap.
        uiData::curMapID = 12;
        uiData::HpNum = c.lives;
        rewardAdReady = c.videoReady;
        LayerBigMap* map = openMap();
        ASSERT_NE(map, nullptr);
        uiData::curMapID = 0; // the tap, not the page, makes the level current
        tapNode(levelButton(map, 12));
        // Checked before any step: the video is asked for in the tap itself, not by the loading
        // screen.
        EXPECT_EQ(adCallCount("showRewardAd 7"), c.videosAsked);
        EXPECT_EQ(uiData::curMapID, 12);
        step();
        EXPECT_NE(dynamic_cast<LayerLoading*>(runningScene()->getChildren().front().get()), nullptr);
        EXPECT_EQ(uiData::HpNum, c.lives) << "lives come with the video's outcome, not with the tap";
    }
}

TEST_F(MapScreenTest, ShownCoinsCountUpHalfTheGapEachFrame)
{
    uiData::curCoin = 100;
    LayerBigMap* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->labelCoin->getString(), "100");
    uiData::curCoin = 200;
    std::vector<std::string> shown;
    for (int frame = 0; frame < 9; ++frame) {
        step();
        shown.push_back(map->labelCoin->getString());
    }
    // Half the gap is rounded down: 175 + 12 = 187, then 187 + 6 = 193. The last single coin is
    // added whole, or the label would stop at 199.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"150", "175", "187", "193", "196", "198", "199", "200", "200"}));
    uiData::curCoin = 190; // a purchase: down the same way
    step();
    EXPECT_EQ(map->labelCoin->getString(), "195");
}

TEST_F(MapScreenTest, BarFollowsTheLivesAndTheRefill)
{
    uiData::HpNum = 0;
    uiData::onLineSecond = 125;
    LayerBigMap* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->spriteVideo->isVisible());
    EXPECT_FALSE(map->spriteFull->isVisible());
    EXPECT_TRUE(map->labelTime->isVisible());
    // 125 seconds make 2 minutes and 5 seconds.
    EXPECT_EQ(map->labelTime->getString(), "02/05");
    EXPECT_EQ(map->labelLife->getString(), "0");
    EXPECT_TRUE(map->barButtons[2]->isEnabled());

    uiData::onLineSecond = 0; // the countdown ran out: one life back, saved
    step();
    EXPECT_EQ(uiData::HpNum, 1);
    EXPECT_EQ(uiData::onLineSecond, 300);
    EXPECT_FALSE(map->spriteVideo->isVisible());
    // The test wrote no save itself, so a complete file on disk shows that the refill stored the
    // new life.
    EXPECT_EQ(saveBytes().size(), 16041u);

    // Set from outside, as a reward or purchase would; the bar must pick it up on the next frame
    // without being told.
    uiData::HpNum = 5;
    step();
    EXPECT_EQ(map->labelLife->getString(), "5");
    EXPECT_TRUE(map->spriteFull->isVisible());
    EXPECT_FALSE(map->labelTime->isVisible());
    EXPECT_FALSE(map->barButtons[2]->isBright());
    EXPECT_FALSE(map->barButtons[2]->isTouchEnabled());
}

TEST_F(MapScreenTest, TallScreenLiftsTheBarAndThePages)
{
    LayerBigMap* flat = openMap();
    ASSERT_NE(flat, nullptr);
    // Heights are copied as numbers before the second openMap, because the first layer may be gone
    // after it.
    const float barY = flat->uiTop->getPositionY();
    const float pagesY = flat->pageView->getPositionY();
    uiData::mobile_NeedUpUI = true;
    uiData::mobileOffY = 161;
    LayerBigMap* tall = openMap();
    ASSERT_NE(tall, nullptr);
    // Half of 161 without the fraction is 80. The bar and the pages move by the same amount, so
    // their distance stays.
    EXPECT_FLOAT_EQ(tall->uiTop->getPositionY(), barY + 80);
    EXPECT_FLOAT_EQ(tall->pageView->getPositionY(), pagesY + 80);
}

} // namespace
