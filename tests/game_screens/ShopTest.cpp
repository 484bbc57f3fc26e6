// The coin and life shops: what each button and each video outcome credits,
// that it is saved before the flight that shows it, and what the counters
// show while it flies.
#include "tests/game_screens/MenuTestSupport.h"

#include "engine/core/Texture.h"
#include "game/app/ObjEffectExp.h"
#include "game/screens/CounterNodes.h"
#include "game/screens/LayerShop.h"
#include "game/screens/LayerShopLife.h"

namespace {

// Each test sets the player's state in uiData, opens a shop over an empty scene, then taps a
// button or writes a video outcome and steps frames. Credits are checked in three places: memory
// and the save file change at once, while the label keeps the old number until the flying coins or
// hearts land.
class ShopTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        uiData::lastAllDays = today();
        // Far enough from zero that the life countdown cannot run out during the few seconds a
        // test steps and add a life of its own.
        uiData::onLineSecond = 200;
    }

    // The dialog over a plain scene, past its open effect.
    template <typename Shop>
    Shop* openShop()
    {
        // The scene owns the shop and the returned pointer is a plain one. A test that closes the
        // dialog and still looks at it must hold a RefPtr of its own.
        engine::RefPtr<engine::Scene> s = engine::Scene::create();
        engine::RefPtr<Shop> shop = Shop::create();
        if (!shop) return nullptr;
        s->addChild(shop.get(), 9999);
        runScene(s);
        // Half a second at 60 frames a second.
        step(30);
        return shop.get();
    }
    // A closed dialog has been taken out of its parent. The node itself must still be alive when
    // this is asked.
    static bool isOpen(engine::Node* dialog) { return dialog->getParent() != nullptr; }
    // The file name of the picture a button shows when it is not pressed.
    static std::string pictureOf(engine::Button* button)
    {
        if (!button || !button->getNormalTexture()) return {};
        const std::string& key = button->getNormalTexture()->key();
        // Keeps what follows the last slash. Without a slash, rfind gives npos, and npos + 1 wraps
        // to 0, so the whole key is returned.
        return key.substr(key.rfind('/') + 1);
    }
    // Frames until the flight lands, at most five seconds.
    template <typename Landed>
    static void stepUntil(Landed landed)
    {
        // Gives up silently after 300 frames, so the caller has to check for itself that the
        // landing happened.
        for (int frame = 0; frame < 300 && !landed(); ++frame) step();
    }
};

// Follows one coin reward from the request through the mailbox, the credit and the save to the
// label's count up.
TEST_F(ShopTest, ACoinVideoCreditsAtOnceAndTheLabelCountsUpWhenTheCoinLands)
{
    uiData::curCoin = 120;
    LayerShop* shop = openShop<LayerShop>();
    ASSERT_NE(shop, nullptr);
    tapNode(shop->videoButton);
    EXPECT_EQ(adCallCount("showRewardAd 0"), 1u);
    EXPECT_EQ(uiData::curCoin, 120) << "nothing before the outcome";

    // Puts the outcome into the mailbox, as the ad service would. The shop collects it on the next
    // step, not inside this call.
    ADsControl::writeRewardResult(true, kRewardCoins);
    step();
    // The mailbox is emptied when the outcome is taken, so the same reward cannot be credited
    // again on a later frame.
    EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty);
    // 120 + 200 for the video.
    EXPECT_EQ(uiData::curCoin, 320);
    EXPECT_EQ(savedField(save_layout::kCurCoin), 320) << "saved before the flight";
    step(30);
    EXPECT_EQ(labelText(shop, counter_nodes::kCoins), "120") << "the flying coins are not counted yet";

    // coinsInFlight falls back to 0 on landing, and from then on the label may move towards the
    // real amount.
    stepUntil([&] { return shop->coinsInFlight == 0; });
    EXPECT_EQ(played("effect", "/soundfind/getcoin.mp3"), 1u);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 10; ++frame) {
        step();
        shown.push_back(labelText(shop, counter_nodes::kCoins));
    }
    // Each frame adds half of the remaining gap, rounded down but at least 1. From 120 the gap of
    // 200 gives 220, then 100 gives 270, 50 gives 295, 25 gives 307, and so on; the last gap of 1
    // gives 320, where the label rests.
    EXPECT_EQ(shown, (std::vector<std::string>{"220", "270", "295", "307", "313", "316", "318", "319", "320",
                                               "320"}));
    EXPECT_TRUE(isOpen(shop)) << "the coin shop stays open";
    EXPECT_EQ(uiData::curCoin, 320);
}

TEST_F(ShopTest, ClosingTheCoinShopDuringTheFlightKeepsTheCoins)
{
    uiData::curCoin = 10;
    LayerShop* shop = openShop<LayerShop>();
    ADsControl::writeRewardResult(true, kRewardCoins);
    step();
    // Closing removes the shop from the scene, so this reference keeps it alive for the isOpen
    // check.
    engine::RefPtr<LayerShop> keep(shop);
    tapNode(shop->buttons[LayerShop::kClose].get());
    EXPECT_FALSE(isOpen(shop)) << "closed at once";
    // Two seconds, longer than the flight would need, so a late landing that credited a second
    // time would show up as more than 210.
    step(120);
    EXPECT_EQ(uiData::curCoin, 210);
    EXPECT_EQ(savedField(save_layout::kCurCoin), 210);
}

TEST_F(ShopTest, NoCoinsForAFailedVideoAndNoRequestWithoutOne)
{
    uiData::curCoin = 50;
    // The scripted ad service now answers that no video is ready.
    rewardAdReady = false;
    LayerShop* shop = openShop<LayerShop>();
    // Counted before the tap, because the notice is added next to the button, under the same
    // parent.
    const size_t before = shop->videoButton->getParent()->getChildrenCount();
    tapNode(shop->videoButton);
    EXPECT_EQ(adCallCount("showRewardAd 0"), 0u);
    ASSERT_EQ(shop->videoButton->getParent()->getChildrenCount(), before + 1);
    // The newest child is the last one, so back() is the node the tap added.
    EXPECT_NE(dynamic_cast<ObjEffectExp*>(shop->videoButton->getParent()->getChildren().back().get()),
              nullptr)
        << "the no-video notice at the button";

    // An outcome can arrive without a request from this shop. A failed one must still leave the
    // mailbox, or it would stay there for good.
    ADsControl::writeRewardResult(false, kRewardCoins);
    step(120);
    EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty) << "a failed outcome is taken too";
    EXPECT_EQ(uiData::curCoin, 50);
    EXPECT_EQ(labelText(shop, counter_nodes::kCoins), "50");
}

// The mailbox is shared by the screens that offer videos, so a shop must leave an outcome with a
// foreign id where it is.
TEST_F(ShopTest, EachShopTakesOnlyItsOwnRewardId)
{
    struct Case {
        bool coinShop;
        int rewardId;
        bool taken;
    };
    for (const Case& c : {Case{true, kRewardLife, false}, Case{true, kRewardLivesMenu, false},
                          Case{true, kRewardCoins, true}, Case{false, kRewardCoins, false},
                          Case{false, kRewardHint, false}, Case{false, kRewardLife, true}}) {
        // Both values are set again for each case, since a taken reward in an earlier case has
        // changed them.
        uiData::curCoin = 0;
        uiData::HpNum = 2;
        if (c.coinShop) ASSERT_NE(openShop<LayerShop>(), nullptr);
        else ASSERT_NE(openShop<LayerShopLife>(), nullptr);
        ADsControl::writeRewardResult(true, c.rewardId);
        step();
        const std::string which =
            std::string(c.coinShop ? "coin" : "life") + " shop, id " + std::to_string(c.rewardId);
        // A refused id is still in the mailbox after the step, ready for the screen it belongs to.
        EXPECT_EQ(ADsControl::curVideoRewardID, c.taken ? ADsControl::kMailboxEmpty : c.rewardId) << which;
        // Coins move only for the coin shop's own id, 0 to 200, and lives only for the life shop's
        // own id, 2 to 3.
        EXPECT_EQ(uiData::curCoin, c.taken && c.coinShop ? 200 : 0) << which;
        EXPECT_EQ(uiData::HpNum, c.taken && !c.coinShop ? 3 : 2) << which;
        // Clears an outcome that was not taken, so that it cannot reach the shop of the next case.
        ADsControl::resetForTests();
    }
}

// A refill costs 1000 coins and fills the lives to 5 however many are missing: 4 lives with 1500
// coins become 5 with 500, and 0 lives with 1000 become 5 with 0. Full lives or 999 coins change
// nothing.
TEST_F(ShopTest, BuyingLivesTakesTheCoinsOnlyWhenALifeIsMissingAndEnoughCoinsAreThere)
{
    struct Case {
        int lives, coins;
        int livesAfter, coinsAfter;
        bool closes;
    };
    for (const Case& c :
         {Case{4, 1500, 5, 500, true}, Case{4, 2500, 5, 1500, true}, Case{0, 1000, 5, 0, true},
          Case{5, 1500, 5, 1500, false}, Case{2, 999, 2, 999, false}}) {
        // With the old file gone, a file found after the tap proves that this purchase saved, and
        // no file proves that a refused one did not.
        std::filesystem::remove(dataFolder + "/engine_find_rms_db");
        uiData::HpNum = c.lives;
        uiData::curCoin = c.coins;
        LayerShopLife* shop = openShop<LayerShopLife>();
        ASSERT_NE(shop, nullptr);
        engine::RefPtr<LayerShopLife> keep(shop);
        tapNode(shop->buttons[LayerShopLife::kBuy].get());
        const std::string which = std::to_string(c.lives) + " lives, " + std::to_string(c.coins) + " coins";
        EXPECT_EQ(uiData::curCoin, c.coinsAfter) << which;
        EXPECT_EQ(uiData::HpNum, c.livesAfter) << which << ": credited at once";
        if (c.livesAfter != c.lives) {
            EXPECT_EQ(savedField(save_layout::kCurCoin), c.coinsAfter) << which;
            EXPECT_EQ(savedField(save_layout::kHpNum), c.livesAfter) << which;
            // Memory already holds the new count here, while the label waits for the hearts.
            EXPECT_EQ(labelText(shop, counter_nodes::kLives), std::to_string(c.lives))
                << which << ": until it lands";
        } else {
            EXPECT_FALSE(std::filesystem::exists(dataFolder + "/engine_find_rms_db")) << which;
        }
        // Pressed again while the hearts fly: nothing more is bought.
        tapNode(shop->buttons[LayerShopLife::kBuy].get());
        // The case with 2500 coins matters most here: 1500 are left after the first purchase, so a
        // lack of coins is not what stops the second.
        EXPECT_EQ(uiData::curCoin, c.coinsAfter) << which;

        step(120);
        EXPECT_EQ(uiData::HpNum, c.livesAfter) << which;
        // A purchase fills the lives, so the shop closes itself after the landing. A refused one
        // leaves it open.
        EXPECT_EQ(isOpen(shop), !c.closes) << which;
        if (c.closes) {
            EXPECT_EQ(played("effect", "/soundfind/gettask.mp3"), 1u) << which;
        }
        // The recorder runs across the whole loop, so it is cleared for the landing sound to count
        // as 1 in each case.
        sounds->clear();
    }
}

TEST_F(ShopTest, ClosingTheLifeShopDuringTheFlightKeepsTheLives)
{
    uiData::HpNum = 1;
    uiData::curCoin = 1000;
    LayerShopLife* shop = openShop<LayerShopLife>();
    engine::RefPtr<LayerShopLife> keep(shop);
    tapNode(shop->buttons[LayerShopLife::kBuy].get());
    // Closed in the same breath as the purchase, with no step in between, so the hearts have not
    // landed.
    tapNode(shop->buttons[LayerShopLife::kClose].get());
    step(60);
    EXPECT_FALSE(isOpen(shop));
    // The lives were credited at the tap, so dropping the flight loses nothing: 1 life and 1000
    // coins have become 5 and 0.
    EXPECT_EQ(uiData::HpNum, 5);
    EXPECT_EQ(uiData::curCoin, 0);
    EXPECT_EQ(savedField(save_layout::kHpNum), 5);
    EXPECT_EQ(savedField(save_layout::kCurCoin), 0);
}

// The reward adds one life but does not go past 5: 3 becomes 4 and the shop stays, 4 becomes 5 and
// it closes. 8 is already above the maximum, so it is neither raised nor cut back to 5, and the
// shop closes.
TEST_F(ShopTest, ALifeVideoCreditsOneLifeAtOnceAndTheShopStaysOpenUntilTheLivesAreFull)
{
    struct Case {
        int lives, livesAfter;
        bool closes;
    };
    // Lives above the maximum (three-life videos have no cap) are kept.
    for (const Case& c : {Case{3, 4, false}, Case{4, 5, true}, Case{8, 8, true}}) {
        uiData::HpNum = c.lives;
        LayerShopLife* shop = openShop<LayerShopLife>();
        engine::RefPtr<LayerShopLife> keep(shop);
        ADsControl::writeRewardResult(true, kRewardLife);
        step();
        EXPECT_EQ(uiData::HpNum, c.livesAfter) << c.lives;
        EXPECT_EQ(savedField(save_layout::kHpNum), c.livesAfter) << c.lives;
        // The big number is compared with the count from before the reward, which is what the
        // player sees during the flight.
        EXPECT_EQ(labelText(shop, counter_nodes::kLivesBig), std::to_string(c.lives))
            << c.lives << ": until it lands";
        step(120);
        EXPECT_EQ(labelText(shop, counter_nodes::kLives), std::to_string(c.livesAfter)) << c.lives;
        EXPECT_EQ(isOpen(shop), !c.closes) << c.lives;
    }
}

// The button switches itself off at the tap, whether or not a video is asked for. With 5 lives
// there is nothing to earn, so no request goes out.
TEST_F(ShopTest, TheVideoButtonDisablesItselfAndACancelledVideoGrantsNothing)
{
    struct Case {
        int lives;
        size_t requests;
    };
    for (const Case& c : {Case{2, 1}, Case{5, 0}}) {
        // Requests are counted per case, so those of the previous case must go.
        adCalls.clear();
        uiData::HpNum = c.lives;
        LayerShopLife* shop = openShop<LayerShopLife>();
        engine::Button* video = shop->buttons[LayerShopLife::kVideo].get();
        tapNode(video);
        EXPECT_FALSE(video->isEnabled()) << c.lives;
        EXPECT_EQ(adCallCount("showRewardAd 2"), c.requests) << c.lives;
        // The shop keeps the tapped button in flyFrom.
        EXPECT_EQ(shop->flyFrom, video);

        ADsControl::writeRewardResult(false, kRewardLife);
        step(120);
        EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty) << c.lives;
        EXPECT_EQ(uiData::HpNum, c.lives) << c.lives;
        // A cancelled video does not switch the button on again.
        EXPECT_FALSE(video->isEnabled()) << "stays disabled while the dialog stands";
        EXPECT_TRUE(isOpen(shop));
    }
}

TEST_F(ShopTest, WithoutAVideoTheLifeShopShowsTheNoticeAndKeepsTheButton)
{
    rewardAdReady = false;
    uiData::HpNum = 2;
    LayerShopLife* shop = openShop<LayerShopLife>();
    engine::Button* video = shop->buttons[LayerShopLife::kVideo].get();
    tapNode(video);
    // Since no video started, the button stays usable and the player can try again later.
    EXPECT_TRUE(video->isEnabled());
    EXPECT_EQ(adCallCount("showRewardAd 2"), 0u);
    EXPECT_NE(dynamic_cast<ObjEffectExp*>(video->getParent()->getChildren().back().get()), nullptr);
}

TEST_F(ShopTest, TheRefillLooksDimmedWithoutTheCoinsAndATapSaysWhyTakingAndGivingNothing)
{
    uiData::HpNum = 2;
    // One coin short of the price of 1000.
    uiData::curCoin = 999;
    LayerShopLife* shop = openShop<LayerShopLife>();
    ASSERT_NE(shop, nullptr);
    engine::Button* refill = shop->buttons[LayerShopLife::kBuy].get();
    const std::string dimmed = "buy_lives_disabled.png";
    EXPECT_FALSE(shop->refillLooksAffordable());
    EXPECT_EQ(pictureOf(refill), dimmed);

    // Counts the notices standing beside the button. The comparison adds 1 for each child of that
    // type and 0 for the others.
    auto notices = [&] {
        size_t n = 0;
        for (const auto& child : refill->getParent()->getChildren())
            n += dynamic_cast<ObjEffectExp*>(child.get()) != nullptr;
        return n;
    };
    tapNode(refill);
    EXPECT_EQ(notices(), 1u) << "the tap is answered";
    EXPECT_EQ(uiData::curCoin, 999);
    EXPECT_EQ(uiData::HpNum, 2);
    // A refused tap changes nothing, so it must not write the save file either.
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "/engine_find_rms_db"));
    step(200);
    EXPECT_EQ(notices(), 0u) << "the notice goes by itself";

    // The coins change in memory while the shop is open, and one step is enough for the button to
    // follow in look and in effect.
    uiData::curCoin = 1000; // a win below the shop paid
    step();
    EXPECT_TRUE(shop->refillLooksAffordable());
    EXPECT_EQ(pictureOf(refill), "buy_lives_normal.png");
    tapNode(refill);
    EXPECT_EQ(uiData::curCoin, 0);
    EXPECT_EQ(uiData::HpNum, 5);
    // The purchase went through, so this tap must not bring up the notice.
    EXPECT_EQ(notices(), 0u);
}

TEST_F(ShopTest, TheCoinShopsWinNoteIsNoButtonAndTakesNoPress)
{
    LayerShop* shop = openShop<LayerShop>();
    ASSERT_NE(shop, nullptr);
    engine::Button* note = shop->buttons[LayerShop::kInfo].get();
    // The note is built as a button but has touch switched off, which is why the tap below leaves
    // sound, scale and picture alone.
    EXPECT_FALSE(note->isTouchEnabled());
    // Sounds made while the shop opened must not be taken for a click.
    sounds->clear();
    tapNode(note);
    EXPECT_EQ(played("effect", "/soundfind/click.mp3"), 0u) << "no click of a button";
    EXPECT_EQ(note->getScaleX(), 1.0f) << "no press effect";
    EXPECT_EQ(pictureOf(note), "coins_info_normal.png");
}

// The countdown goes on behind full lives: at zero it starts again from 300 seconds without adding
// a life, and the new start is saved.
TEST_F(ShopTest, TheCountdownRunningOutWithFullLivesRestartsItAndSaves)
{
    uiData::HpNum = 5;
    LayerShopLife* shop = openShop<LayerShopLife>();
    EXPECT_TRUE(find(shop, counter_nodes::kLivesFull)->isVisible());
    EXPECT_FALSE(find(shop, counter_nodes::kLifeCountdown)->isVisible());
    uiData::onLineSecond = 0;
    step();
    EXPECT_EQ(uiData::onLineSecond, 300);
    EXPECT_EQ(uiData::HpNum, 5);
    EXPECT_EQ(savedField(save_layout::kOnLineSecond), 300);
    EXPECT_EQ(savedField(save_layout::kHpNum), 5);
    // 300 seconds are 5 minutes and 0 seconds, written with a slash between them.
    EXPECT_EQ(labelText(shop, counter_nodes::kLifeCountdown), "05/00");
    EXPECT_TRUE(isOpen(shop));

    uiData::HpNum = 3;
    uiData::onLineSecond = 0;
    step();
    // 4 is still below the maximum of 5, so the countdown now takes the place of the full sign.
    EXPECT_EQ(uiData::HpNum, 4) << "below the maximum the refill adds its life";
    EXPECT_FALSE(find(shop, counter_nodes::kLivesFull)->isVisible());
    EXPECT_TRUE(find(shop, counter_nodes::kLifeCountdown)->isVisible());
}

} // namespace
