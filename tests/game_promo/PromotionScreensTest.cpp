// The lookups and draws of the catalogue and the two promotion screens, on the
// sample catalogue downloaded from a real loopback server.
#include "game_promo/PromoTestSupport.h"

#include "engine/core/Events.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/ui/Button.h"
#include "game/ads/LayerAdsCpiExit.h"
#include "game/ads/LayerAdsCpiFull.h"
#include "game/ads/PromotionDocument.h"
#include "game/app/uiTools.h"
#include "game/screens/LayerLogin.h"
#include "game/screens/LayerMainUI.h"

using namespace promo_test;

namespace {

// Adds a plain HTTP catalogue as the primary server; the mirror stays on its closed port. The
// server is running but nothing is downloaded yet, so each case can still change bodies before it
// calls startCatalogue().
class PromotionScreensTest : public PromoTest {
protected:
    void SetUp() override
    {
        // The base goes first because it rebuilds the settings, which would wipe out the address
        // set by useServers().
        PromoTest::SetUp();
        server = std::make_unique<HttpCatalogue>("http");
        ASSERT_TRUE(server->start());
        useServers(server->base(), "");
    }
    void TearDown() override
    {
        // Stopping the server before the base settles lets go of any stalled reply, so settle()
        // does not have to wait for it.
        server->stop();
        PromoTest::TearDown();
    }
    static engine::EventDispatcher& events() { return engine::Director::getInstance()->getEventDispatcher(); }
    static void tapNode(engine::Node* node)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on and reports its own
        // failures too.
        ASSERT_NE(node, nullptr);
        engine::Rect box = node->getBoundingBox();
        // The bounding box is in the parent's coordinates, so the parent converts its centre to
        // world space. Both touch phases use the same point and finger, which makes a tap and not
        // a drag.
        engine::Vec2 centre = node->getParent()->convertToWorldSpace({box.midX(), box.midY()});
        events().dispatchTouch(engine::TouchPhase::Began, 0, centre);
        events().dispatchTouch(engine::TouchPhase::Ended, 0, centre);
    }
    static void step(int frames)
    {
        // Time moves only through these calls: 30 frames of 1/60 second are half a second of
        // animation.
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1.0f / 60);
    }
    std::string storeOf(int id)
    {
        return "https://store.example/apps/com.lanternrow.app" + std::to_string(id);
    }

    std::unique_ptr<HttpCatalogue> server;
};

TEST(PromotionDocumentTest, PromotedIdsOfZeroOrLessAreSkippedAndTheRestKeepTheirOrder)
{
    // The leading number of a row is not part of its list: 7 is absent from the switches and 9
    // from the further games. Of the promoted row 0, 1002, 0, 1005, -1, 1003 only the positive
    // numbers stay, so 1005 moves up to index 1.
    auto document = PromotionDocument::parse(
        R"(["c", [7, 1, 2, 3, 4, 5], [0, 1002, 0, 1005, -1, 1003], [9, 0, 1004, 0, 0, 0], [1002, 0, "a", "b", "c", "d"]])");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->promoAppIds, (std::vector<int32_t>{1002, 1005, 1003}));
    EXPECT_EQ(document->moreGameAppIds, (std::vector<int32_t>{1004}));
    EXPECT_EQ(document->switches, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Here the app record's second value is the text "0" where the accepted document has a number,
    // and parse() gives back no document at all.
    EXPECT_FALSE(PromotionDocument::parse(
        R"(["c", [7, 1, 2, 3, 4, 5], [0, 1002, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0], [1002, "0", "a", "b", "c", "d"]])"));
}

TEST(PromotionDocumentTest, ADocumentNestedDeeperThanTheStackIsRefused)
{
    // Both fit in the document's size bound (256 KiB); a recursive reader ran out of stack on them.
    const std::string unclosed(250000, '[');
    // The first text never closes its brackets and the second is balanced, with 240000 characters
    // in all. The third starts with valid rows and hides the nesting where an app record belongs,
    // so the depth is met only after normal parsing has begun.
    const std::string closed = std::string(120000, '[') + std::string(120000, ']');
    const std::string deepRecord =
        R"(["c", [7, 1, 2, 3, 4, 5], [0, 1002, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0], )" +
        std::string(100000, '[') + std::string(100000, ']') + "]";
    // Only the first 80 characters go into a failure message, as the texts run to hundreds of
    // thousands.
    for (const std::string* text : {&unclosed, &closed, &deepRecord})
        EXPECT_FALSE(PromotionDocument::parse(*text)) << text->substr(0, 80);
}

TEST_F(PromotionScreensTest, TheIconOfTheSecondPromotedAppIsCachedUnderPositionOne)
{
    std::string document = sampleDocument(server->base());
    const size_t at = document.find("[0, 1002, 1003, 1004, 1005, 1006]");
    ASSERT_NE(at, std::string::npos);
    // The replaced row is 33 characters long. Its new ids reduce to 1002, 1005 and 1003, so cache
    // names follow the index in the reduced list: 1005 is stored as icon_1.png although it stands
    // fourth in the raw row.
    document.replace(at, 33, "[0, 1002, 0, 1005, -1, 1003]");
    server->setBody("/config/config_1001.json", document);
    HttpGetAdsData* catalogue = startCatalogue();
    ASSERT_EQ(catalogue->promoAppIds, (std::vector<int32_t>{1002, 1005, 1003}));
    EXPECT_EQ(cacheFile("icon_1.png"), readFile(promoFolder() / "icon_1005.png"));
    // An index past the three remaining apps gives 0, the value for no app, and no icon is stored
    // for a fourth position.
    EXPECT_EQ(catalogue->getAppID(5), 0);
    EXPECT_FALSE(cacheExists("icon_3.png"));
}

TEST_F(PromotionScreensTest, TheRotationCounterWalksThroughTheAppsWithAPicture)
{
    HttpGetAdsData* catalogue = startCatalogue();
    // The counter is taken modulo the number of apps that have a picture, not modulo all promoted
    // apps. With all five present, 6 gives index 1; with only 1003 and 1006 left, 5 mod 2 is 1 and
    // picks the second of them.
    HttpGetAdsData::randFullCount = 6;
    EXPECT_EQ(catalogue->getShowFullAppID(), 1003); // 6 mod 5 = 1
    std::filesystem::remove(dataFolder + "/ad_full_0.png");
    catalogue->fullTextures[0] = nullptr;
    catalogue->fullTextures[2] = nullptr;
    catalogue->fullTextures[3] = nullptr;
    HttpGetAdsData::randFullCount = 5; // two candidates, 1003 and 1006
    EXPECT_EQ(catalogue->getShowFullAppID(), 1006);
}

TEST_F(PromotionScreensTest, SwitchZeroIsThePercentageOfMenuOpeningsWithoutBanner)
{
    HttpGetAdsData* catalogue = startCatalogue();
    // The two ends of the range must not depend on luck. Draws run from 0 to 99, so 0 percent has
    // to refuse even a draw of 0, and 100 percent has to accept even a draw of 99.
    for (int percentage : {0, 100}) {
        catalogue->remoteSwitches[0] = percentage;
        // The lowest, the middle and the highest value of a 31-bit random source.
        for (uint32_t value : {0u, 0x40000000u, 0x7FFFFFFFu}) {
            HttpGetAdsData::setRandomSourceForTests([value] { return value; });
            EXPECT_EQ(catalogue->CheckRemoteConfigHappend(0), percentage == 100)
                << percentage << " " << value;
        }
    }
    HttpGetAdsData::setRandomSourceForTests([] { return 0x7FFFFFFFu; });
    EXPECT_EQ(HttpGetAdsData::randomBelow(100), 99) << "a draw never reaches n";
}

TEST_F(PromotionScreensTest, NoPromotionWithoutNetworkOrWithTheSwitchOff)
{
    HttpGetAdsData* catalogue = startCatalogue();
    EXPECT_TRUE(catalogue->checkCpiShowFull());
    // The same catalogue is asked again without a reload, so the network state counts at the
    // moment of the question and not only while downloading. It is put back before the switch is
    // tried, so that each condition is tested alone.
    networkUp = false;
    EXPECT_FALSE(catalogue->checkCpiShowFull());
    networkUp = true;
    catalogue->remoteSwitches[1] = 0;
    HttpGetAdsData::curFullAppID = 0;
    EXPECT_FALSE(catalogue->checkCpiShowFull());
    // The two screens differ when there is nothing to promote: the full-screen one is not created
    // and gives null, while the exit screen still appears in its plain form, since the player must
    // be able to leave.
    EXPECT_EQ(LayerAdsCpiFull::ShowCpiFull(scene.get(), 1002, true), nullptr);
    LayerAdsCpiExit* exit = LayerAdsCpiExit::ShowCpiExit(scene.get(), true);
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->showsPromotion());
}

TEST_F(PromotionScreensTest, OfFivePromotedAppsWithThreeIconsTheShownIconsKeepTheirPlaces)
{
    // Set before startCatalogue(), because the icons are fetched during that call.
    server->setMissing("/promo/icon_1003.png");
    server->setMissing("/promo/icon_1005.png");
    startCatalogue();
    // Held here: the close button removes the screen, and the test still asks it for its parent.
    engine::RefPtr<LayerAdsCpiFull> full(LayerAdsCpiFull::ShowCpiFull(scene.get(), 1002, true));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(HttpGetAdsData::randFullCount, 1);
    ASSERT_EQ(full->iconButtons.size(), 5u);
    // The missing icons belong to indexes 1 and 3. Their buttons are hidden but stay in the list,
    // so button 4 still stands for 1006 and button 2 for 1004; closing the gaps would send taps to
    // the wrong store page.
    const std::vector<bool> shown = {true, false, true, false, true};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(full->iconButtons[i]->isVisible(), shown[i]) << i;
    step(30); // the open effect
    tapNode(full->iconButtons[4].get());
    tapNode(full->iconButtons[2].get());
    // Button 1 opens the page of the app whose large picture is shown, here 1002, and button 0
    // closes the screen.
    tapNode(full->buttons[1].get());
    EXPECT_EQ(openedAddresses, (std::vector<std::string>{storeOf(1006), storeOf(1004), storeOf(1002)}));
    EXPECT_NE(full->getParent(), nullptr) << "a store page leaves the screen open";
    tapNode(full->buttons[0].get());
    EXPECT_EQ(full->getParent(), nullptr);
}

TEST_F(PromotionScreensTest, TheExitScreensPromotionFormShowsTheAppAndItsStoreAndMoreGames)
{
    startCatalogue();
    LayerAdsCpiExit* exit = LayerAdsCpiExit::ShowCpiExit(scene.get(), true);
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->showsPromotion());
    EXPECT_EQ(exit->appId, 1002); // the random source answers 0
    EXPECT_FALSE(uiTools::seekNodeByName(exit, "Node_exit")->isVisible());
    step(30);
    // Button 1 leads to the promoted app and button 3 to the further game, 1004. Both leave the
    // screen in place, which the later taps rely on. Button 2 ends the game, so it comes last.
    tapNode(exit->buttons[1].get());
    tapNode(exit->buttons[3].get());
    EXPECT_EQ(openedAddresses, (std::vector<std::string>{storeOf(1002), storeOf(1004)}));
    tapNode(exit->buttons[2].get());
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(PromotionScreensTest, TheMenusBackKeyOpensThePlainExitScreenEvenWithAPromotionAtHand)
{
    startCatalogue();
    // Makes sure a promotion could be shown; without this the plain form further down would prove
    // nothing.
    ASSERT_TRUE(HttpGetAdsData::getInstance()->checkCpiShowFull());
    engine::RefPtr<engine::Scene> menuScene = LayerMainUI::createScene();
    ASSERT_TRUE(menuScene);
    engine::Director::getInstance()->replaceScene(menuScene.get());
    // Frames have to run before the menu is used, so that the director can take up the new scene.
    step(2);
    auto* menu = dynamic_cast<LayerMainUI*>(menuScene->getChildren().front().get());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->promotedAppId, 0) << "the promotion button stands";
    // Loops over a copy of the child list, because removing a child changes the list being walked.
    for (const auto& child : std::vector<engine::RefPtr<engine::Node>>(menu->getChildren()))
        if (dynamic_cast<LayerLogin*>(child.get())) child->removeFromParent(); // the day's reward
    events().dispatchKey(engine::KeyCode::Back, true);
    events().dispatchKey(engine::KeyCode::Back, false);
    LayerAdsCpiExit* exit = nullptr;
    for (const auto& child : menu->getChildren())
        if (auto* e = dynamic_cast<LayerAdsCpiExit*>(child.get())) exit = e;
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->showsPromotion());
    EXPECT_TRUE(uiTools::seekNodeByName(exit, "Node_exit")->isVisible());
    EXPECT_FALSE(uiTools::seekNodeByName(exit, "Node_exit_ad")->isVisible());
    // The promotion button still opens the full-screen promotion.
    step(30);
    // The exit screen is dismissed first, so that the tap on the menu's promotion button is not
    // aimed at a covered menu.
    tapNode(exit->buttons.at(0).get());
    tapNode(menu->buttons.at(LayerMainUI::kPromotion).get());
    bool promotionOpen = false;
    for (const auto& child : menu->getChildren())
        promotionOpen = promotionOpen || dynamic_cast<LayerAdsCpiFull*>(child.get()) != nullptr;
    EXPECT_TRUE(promotionOpen);
}

TEST_F(PromotionScreensTest, OnlyHttpAndHttpsStoreAddressesReachTheStoreService)
{
    for (const char* address :
         {"market://details?id=a.b", "javascript:alert(1)", "", "https://", "file:///etc/passwd",
          "https://store.example/a b", "https://store.example/ok"})
        HttpGetAdsData::openStorePage(address);
    EXPECT_EQ(openedAddresses, (std::vector<std::string>{"https://store.example/ok"}));
}

engine::RefPtr<engine::Texture> pictureOf(int width, int height)
{
    engine::Image image;
    // Four bytes per pixel, all alike, since only the size matters here. The casts come before the
    // multiplication so that it is done in size_t and not in int.
    image.setPixels(width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0xC0));
    return engine::Texture::create(image);
}

TEST(PictureFitTest, APictureFillsItsFrameOnOneSideKeepingItsAspectAndCentre)
{
    // The fitted size is in the sprite's own units, before scaling. It is the picture times the
    // smaller of the two side ratios: 200 x 50 in 560 x 700 has ratios 2.8 and 14, so it becomes
    // 560 x 140. A 64 x 64 picture is enlarged in the same way, by 8.75.
    struct Case {
        const char* what;
        engine::Size frame;
        engine::Vec2 anchor;
        float scale;
        int width, height;   // of the picture
        engine::Size fitted; // content size afterwards
    };
    const Case cases[] = {
        {"large square full picture", {560, 700}, {0.5f, 0.5f}, 0.62f, 1120, 1120, {560, 560}},
        {"small square full picture", {560, 700}, {0.5f, 0.5f}, 1, 64, 64, {560, 560}},
        {"wide full picture", {560, 700}, {0.5f, 0.5f}, 1, 200, 50, {560, 140}},
        {"tall full picture", {560, 700}, {0.5f, 0.5f}, 1, 100, 700, {100, 700}},
        {"small icon", {114, 114}, {0.5f, 0.5f}, 1, 64, 64, {114, 114}},
        {"large icon", {114, 114}, {0.5f, 0.5f}, 1, 512, 512, {114, 114}},
        {"wide picture, anchored at its corner", {560, 700}, {0, 0}, 0.5f, 200, 50, {560, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = engine::Node::create();
        auto sprite = engine::Sprite::create();
        sprite->setContentSize(c.frame);
        sprite->setAnchorPoint(c.anchor);
        sprite->setScale(c.scale);
        sprite->setPosition({360, 750});
        parent->addChild(sprite.get());
        // Taken before the fit, which changes the content size this box is computed from.
        const engine::Rect frame = sprite->getBoundingBox();
        auto picture = pictureOf(c.width, c.height);

        HttpGetAdsData::fitIntoFrame(sprite.get(), picture.get());
        EXPECT_EQ(sprite->getTexture(), picture.get());
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, c.fitted.width);
        EXPECT_FLOAT_EQ(sprite->getContentSize().height, c.fitted.height);
        const engine::Rect shown = sprite->getBoundingBox();
        EXPECT_NEAR(shown.midX(), frame.midX(), 0.01f);
        EXPECT_NEAR(shown.midY(), frame.midY(), 0.01f);
        EXPECT_LE(shown.size.width, frame.size.width + 0.01f);
        EXPECT_LE(shown.size.height, frame.size.height + 0.01f);
    }
}

TEST_F(PromotionScreensTest, BothScreensShowTheFullPictureInsideTheLayoutsFrame)
{
    // Encoded on the spot at twice the frame's width, so the picture has to be shrunk to fit. The
    // override must be in place before the download.
    server->setBody("/promo/full_1002.png", [] {
        std::vector<uint8_t> png;
        std::vector<uint8_t> rgba(size_t(1120) * 1120 * 4, 0x90);
        EXPECT_TRUE(engine::Image::encodePng(1120, 1120, rgba.data(), png));
        return std::string(png.begin(), png.end());
    }());
    HttpGetAdsData* catalogue = startCatalogue();
    ASSERT_NE(catalogue->getTextureFull(1002), nullptr);
    for (bool exitScreen : {true, false}) {
        SCOPED_TRACE(exitScreen ? "exit screen" : "full-screen promotion");
        engine::Node* screen =
            exitScreen ? static_cast<engine::Node*>(LayerAdsCpiExit::ShowCpiExit(scene.get(), true))
                       : LayerAdsCpiFull::ShowCpiFull(scene.get(), 1002, true);
        ASSERT_NE(screen, nullptr);
        auto* sprite = dynamic_cast<engine::Sprite*>(uiTools::seekNodeByName(screen, "Sprite_ad_full"));
        ASSERT_NE(sprite, nullptr);
        // The sprite shows the catalogue's own texture object, not a second copy of the picture.
        EXPECT_EQ(sprite->getTexture(), catalogue->getTextureFull(1002));
        // The layout's frame is 560 x 700: the square picture fills its width.
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, 560);
        EXPECT_FLOAT_EQ(sprite->getContentSize().height, 560);
        // Takes the first screen away before the second one is opened on the same scene.
        screen->removeFromParent();
    }
}

TEST_F(PromotionScreensTest, TheMenuButtonShowsTheChosenAppsIconWithItsAnimation)
{
    HttpGetAdsData* catalogue = startCatalogue();
    auto button = engine::Button::create();
    auto icon = engine::Sprite::create();
    // The name has to match, as the catalogue is given only the button and must find the icon
    // among its children.
    icon->setName("Sprite_icon");
    button->addChild(icon.get());
    // Hidden beforehand, so that its being visible afterwards can only come from the call.
    button->setVisible(false);
    EXPECT_EQ(catalogue->changeAppIconButton(button.get()), 1002);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isScaleChildrenOnPress());
    EXPECT_EQ(icon->getChildrenCount(), 1u) << "the animated icon layout";
    catalogue->remoteSwitches[1] = 0;
    // With switch 1 off the call returns 0 and hides the button it had shown before, so the same
    // button can be refreshed repeatedly.
    EXPECT_EQ(catalogue->changeAppIconButton(button.get()), 0);
    EXPECT_FALSE(button->isVisible());
}

} // namespace
