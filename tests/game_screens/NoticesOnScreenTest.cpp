// Notices, bubbles and flying rewards start at buttons, some of them at the
// edge of the screen (the play scene's top bar). On the screen sizes of three
// phones, every frame of each one is measured: all it draws lies inside the
// visible design area.
#include "tests/game_screens/DialogTestSupport.h"

#include "engine/core/Sprite.h"
#include "engine/core/View.h"
#include "game/ads/ADsControl.h"
#include "game/app/ObjEffectExp.h"
#include "game/app/ScreenMetrics.h"
#include "game/screens/LayerShop.h"
#include "game/screens/LayerShopLife.h"
#include "game/screens/LayerWin.h"

#include <functional>

namespace {

using engine::Rect;
using engine::Vec2;

// What the player would see of a node: its pictures that are drawn at all
// (additive light, which fades out towards its edge, left aside), in world units.
void coverOf(engine::Node* node, bool& any, Rect& box)
{
    // A hidden node returns before its children are reached, so everything below it is left out of
    // the box too, whatever the children's own flags say.
    if (!node->isVisible()) return;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    const bool light = sprite && sprite->getBlendMode() == engine::BlendMode::Additive;
    const engine::Size size = node->getContentSize();
    // Additive light, full transparency and an empty size exclude only the node's own picture. The
    // walk below still goes on, so an invisible container of size 0 x 0 is measured through its
    // children.
    if (!light && node->getOpacity() > 0 && size.width > 0 && size.height > 0) {
        // All four corners are converted because rotation, scaling or mirroring can put any of
        // them at an extreme. Two opposite corners would miss part of a rotated picture.
        for (Vec2 corner :
             {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
            const Vec2 p = node->convertToWorldSpace(corner);
            // While nothing has been measured, the first corner replaces the box instead of
            // joining it, so the caller's starting rectangle never counts. Corners at x 10 and
            // then 50 give a box at 10 of width 0, then at 10 of width 40.
            const float x0 = any ? std::min(box.minX(), p.x) : p.x,
                        y0 = any ? std::min(box.minY(), p.y) : p.y;
            const float x1 = any ? std::max(box.maxX(), p.x) : p.x,
                        y1 = any ? std::max(box.maxY(), p.y) : p.y;
            box = Rect(x0, y0, x1 - x0, y1 - y0);
            any = true;
        }
    }
    for (const auto& child : node->getChildren()) coverOf(child.get(), any, box);
}

// An ObjEffectExp is judged by its kind alone, and one of another kind is rejected without a look
// at its name. Other nodes are judged by their name.
bool isWatched(engine::Node* node)
{
    if (auto* effect = dynamic_cast<ObjEffectExp*>(node))
        return effect->kind == ObjEffectExp::kNoVideo || effect->kind == ObjEffectExp::kHintText ||
               effect->kind == -1;
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test: "Node_fly_coin" passes, a name that merely contains the prefix does not.
    return node->getName().rfind("Node_fly_", 0) == 0;
}

// A run has three stages in a fixed order: useScreen() installs the view and the screen offsets, a
// scenario builds its scene and triggers something, and watch() steps the frames and measures. The
// scene has to be built after useScreen(), so that it is laid out for the screen under test.
class NoticesOnScreenTest : public DialogTest {
protected:
    void useScreen(int width, int height)
    {
        const ScreenMetrics metrics = chooseScreenMetrics(width, height);
        view = engine::View::create("notices", {float(width), float(height)});
        view->setDesignResolutionSize(metrics.designWidth, metrics.designHeight, metrics.policy);
        engine::Director::getInstance()->setView(view.get());
        uiData::mobile_NeedUpUI = metrics.tall;
        uiData::mobileOffY = metrics.offsetY;
        // Read back only once the new view is set, so that the bounds belong to this screen and
        // not to the one before.
        visible = Rect(engine::Director::getInstance()->getVisibleOrigin(),
                       engine::Director::getInstance()->getVisibleSize());
    }

    // Steps the frames; after each one every watched node must lie inside.
    // Returns how many frames showed one at all.
    int watch(int frames)
    {
        int seen = 0;
        for (int f = 0; f < frames; ++f) {
            step();
            // Collected afresh in each frame, because a step may remove nodes. The raw pointers
            // are not used beyond the next step.
            std::vector<engine::Node*> watched;
            collect(runningScene(), watched);
            // Adds at most 1 per frame however many nodes are watched, and also counts a frame
            // whose nodes draw nothing yet.
            seen += !watched.empty();
            for (engine::Node* node : watched) {
                bool any = false;
                Rect box;
                coverOf(node, any, box);
                // A node that draws nothing in this frame has no box to compare.
                if (!any) continue;
                // Half a unit of tolerance on each side absorbs rounding: with the left edge at 0,
                // a box starting at -0.4 passes and one at -0.6 fails.
                EXPECT_TRUE(box.minX() >= visible.minX() - 0.5f && box.maxX() <= visible.maxX() + 0.5f &&
                            box.minY() >= visible.minY() - 0.5f && box.maxY() <= visible.maxY() + 0.5f)
                    << node->getName() << " at frame " << f << ": x " << box.minX() << ".." << box.maxX()
                    << ", y " << box.minY() << ".." << box.maxY() << " on " << visible.size.width << "x"
                    << visible.size.height;
            }
        }
        return seen;
    }
    // The walk continues below a watched node, so one nested in another is listed and measured on
    // its own as well. Without a scene the list stays empty.
    static void collect(engine::Node* node, std::vector<engine::Node*>& out)
    {
        if (!node) return;
        if (isWatched(node)) out.push_back(node);
        for (const auto& child : node->getChildren()) collect(child.get(), out);
    }
    // Hands the two touch events straight to the scene's handler, so no hit test on the button's
    // position takes part.
    static void press(LayerFind* play, engine::Button* button)
    {
        play->menuItemsCallback(button, engine::TouchEventType::Began);
        play->menuItemsCallback(button, engine::TouchEventType::Ended);
    }
    template <typename Dialog>
    Dialog* openOverScene()
    {
        engine::RefPtr<engine::Scene> s = engine::Scene::create();
        engine::RefPtr<Dialog> dialog = Dialog::create();
        if (!dialog) return nullptr;
        s->addChild(dialog.get(), 9999);
        runScene(s);
        settle();
        return dialog.get();
    }

    engine::RefPtr<engine::View> view;
    Rect visible;
};

// Ten scenarios on three screens make thirty runs. The screens differ in proportion, with heights
// of about 1.67, 1.78 and 2.17 times the width.
TEST_F(NoticesOnScreenTest, EveryNoticeBubbleAndFlightStaysOnTheScreen)
{
    using Scenario = std::function<void()>;
    const std::vector<std::pair<const char*, Scenario>> scenarios = {
        {"play: the hint without a video",
         [this] {
             rewardAdReady = false;
             LayerFind* play = startLevel(5);
             press(play, play->btHint);
         }},
        {"play: extra time without a video",
         [this] {
             rewardAdReady = false;
             LayerFind* play = startLevel(5);
             press(play, play->btAddTime);
         }},
        {"play: a hint flies in",
         [this] {
             LayerFind* play = startLevel(5);
             press(play, play->btHint);
             // Only the result is posted here. The frames in which the flight appears are those
             // that watch() steps afterwards.
             ADsControl::writeRewardResult(true, kRewardHint);
         }},
        {"play: +60 flies in",
         [this] {
             LayerFind* play = startLevel(5);
             press(play, play->btAddTime);
             ADsControl::writeRewardResult(true, kRewardExtraTime);
         }},
        {"coin shop without a video",
         [this] {
             rewardAdReady = false;
             tapNode(openOverScene<LayerShop>()->videoButton);
         }},
        {"coin shop: coins fly in",
         [this] {
             openOverScene<LayerShop>();
             ADsControl::writeRewardResult(true, kRewardCoins);
         }},
        {"life shop without a video",
         [this] {
             rewardAdReady = false;
             uiData::HpNum = 2;
             tapNode(openOverScene<LayerShopLife>()->buttons[LayerShopLife::kVideo].get());
         }},
        {"life shop: too few coins for a refill",
         [this] {
             uiData::HpNum = 2;
             // Replaces the 100 coins given to every run. The same button is pressed with 10 coins
             // here for the refusal and with 1500 in the next scenario for the refill.
             uiData::curCoin = 10;
             tapNode(openOverScene<LayerShopLife>()->buttons[LayerShopLife::kBuy].get());
         }},
        {"life shop: lives fly in",
         [this] {
             uiData::HpNum = 2;
             uiData::curCoin = 1500;
             tapNode(openOverScene<LayerShopLife>()->buttons[LayerShopLife::kBuy].get());
         }},
        {"win: the coins of the win, then no video",
         [this] {
             rewardAdReady = false;
             uiData::curMapID = 5;
             LayerWin* win = openOverScene<LayerWin>();
             tapNode(win->buttons[5].get());
         }},
    };
    for (auto [width, height] : {std::pair{480, 800}, std::pair{720, 1280}, std::pair{1080, 2340}}) {
        for (const auto& [name, run] : scenarios) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " + name);
            useScreen(width, height);
            // Scenarios change lives, coins and the readiness of the video, so all three are set
            // again before each run. Otherwise a scenario without a video would leave the next one
            // without it too.
            uiData::HpNum = 5;
            uiData::curCoin = 100;
            rewardAdReady = true;
            run();
            // Without this check a scenario that shows nothing would pass, since watch() would
            // have had no box to test.
            EXPECT_GT(watch(150), 0) << "nothing was shown";
        }
    }
}

} // namespace
