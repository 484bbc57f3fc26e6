// Which screens answer a touch with the ripple: the menus, shops, pauses and
// results do; the overlays, story, entry screens, map, rating and promotion
// screens claim the touch and show nothing.
#include "tests/game_screens/DialogTestSupport.h"

#include "game/ads/LayerAdLoading.h"
#include "game/ads/LayerAdsCpiExit.h"
#include "game/ads/LayerAdsCpiFull.h"
#include "game/app/ObjEffectExp.h"
#include "game/screens/LayerBigMap.h"
#include "game/screens/LayerClue.h"
#include "game/screens/LayerFail.h"
#include "game/screens/LayerLoading.h"
#include "game/screens/LayerLogin.h"
#include "game/screens/LayerLogo.h"
#include "game/screens/LayerMainUI.h"
#include "game/screens/LayerPause.h"
#include "game/screens/LayerPauseExit.h"
#include "game/screens/LayerPauseGame.h"
#include "game/screens/LayerRate.h"
#include "game/screens/LayerShop.h"
#include "game/screens/LayerShopLife.h"
#include "game/screens/LayerStoryAni.h"
#include "game/screens/LayerTask.h"
#include "game/screens/LayerTaskPass.h"
#include "game/screens/LayerWin.h"

#include <functional>

namespace {

// Walks the whole tree below the node and counts the node itself too, so a ripple is found at
// whatever depth a screen attaches it. The node must not be null, because its children are read
// without a check.
size_t ripplesBelow(engine::Node* node)
{
    size_t n = 0;
    // The comparison adds 1 or 0, so an ObjEffectExp of another kind leaves the count alone.
    if (auto* effect = dynamic_cast<ObjEffectExp*>(node)) n += effect->kind == ObjEffectExp::kTouchRipple;
    for (const auto& child : node->getChildren()) n += ripplesBelow(child.get());
    return n;
}

class TouchRippleTest : public DialogTest {};

TEST_F(TouchRippleTest, OnlyTheScreensOfTheRippleListShowIt)
{
    using Make = std::function<engine::RefPtr<engine::Node>()>;
    // Wraps a typed create call so that screens of different classes fit the one Make type. Both
    // wrappers do the same work; whether the result is a scene is found out later by the cast, not
    // by which wrapper a row uses.
    auto dialog = [](auto make) -> Make { return [make] { return engine::RefPtr<engine::Node>(make()); }; };
    auto sceneOf = [](auto make) -> Make { return [make] { return engine::RefPtr<engine::Node>(make()); }; };
    struct Case {
        const char* name;
        Make make;
        bool ripple;
    };
    const Case cases[] = {
        {"LayerLogo", sceneOf([] { return LayerLogo::createScene(); }), true},
        {"LayerMainUI", sceneOf([] { return LayerMainUI::createScene(); }), true},
        {"LayerFail", dialog([] { return LayerFail::create(); }), true},
        {"LayerWin", dialog([] { return LayerWin::create(); }), true},
        {"LayerShop", dialog([] { return LayerShop::create(); }), true},
        {"LayerShopLife", dialog([] { return LayerShopLife::create(); }), true},
        {"LayerPause", dialog([] { return LayerPause::create(); }), true},
        {"LayerPauseGame", dialog([] { return LayerPauseGame::create(); }), true},
        {"LayerPauseExit", dialog([] { return LayerPauseExit::create(); }), true},
        {"LayerLogin", dialog([] { return LayerLogin::create(2); }), true},
        {"LayerAdLoading", dialog([] { return LayerAdLoading::create(); }), false},
        {"LayerAdsCpiExit", dialog([] { return LayerAdsCpiExit::create(0, false); }), false},
        {"LayerAdsCpiFull", dialog([] { return LayerAdsCpiFull::create(0, true); }), false},
        {"LayerBigMap", sceneOf([] { return LayerBigMap::createScene(); }), false},
        {"LayerLoading", sceneOf([] { return LayerLoading::createScene(1); }), false},
        {"LayerTask", dialog([] { return LayerTask::create(); }), false},
        {"LayerClue", dialog([] { return LayerClue::create(0, 1); }), false},
        {"LayerTaskPass", dialog([] { return LayerTaskPass::create(); }), false},
        {"LayerRate", dialog([] { return LayerRate::create(); }), false},
        {"LayerStoryAni", dialog([] { return LayerStoryAni::create(); }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These globals are shared by all the screens, so they are set again before each make;
        // otherwise a case could start from what the previous one left.
        uiData::curMapID = 0;
        uiData::HpNum = 3;
        engine::RefPtr<engine::Node> made = c.make();
        // A failed assertion here ends the whole test, so the rows after this one are not tried.
        ASSERT_TRUE(made);
        // A row that made a scene runs it as it is. For anything else the cast gives null, and the
        // node is hung in a fresh scene.
        engine::RefPtr<engine::Scene> s = dynamic_cast<engine::Scene*>(made.get());
        if (!s) {
            s = engine::Scene::create();
            s->addChild(made, 9999);
        }
        runScene(s);
        settle();
        // Counted after the screen has settled and before the tap, so ripples already there cancel
        // out.
        const size_t before = ripplesBelow(s.get());
        // The bottom corner: no button of any screen lies there.
        tap({12, 12});
        // The match is exact: starting from 0, a true row must end at 1, so a doubled ripple fails
        // too, and a false row must stay at 0.
        EXPECT_EQ(ripplesBelow(s.get()), before + (c.ripple ? 1 : 0));
    }
}

} // namespace
