// Every screen can be made on the generated assets, for a level in the middle
// of the game: a missing layout, node or picture makes its factory fail.
#include "tests/game_screens/ScreenTestSupport.h"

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
#include <utility>

namespace {

using Factory = std::function<bool()>;

// Makes the screen and reports whether create returned one. The reference is a temporary, so the
// screen is let go before the next factory runs.
template <typename Screen>
Factory dialog()
{
    return [] { return bool(Screen::create()); };
}
// Taking a std::function lets a plain createScene and a lambda that supplies an argument share one
// table.
Factory sceneOf(std::function<engine::RefPtr<engine::Scene>()> make)
{
    // The lambda holds its own copy of make, because the parameter is gone by the time the table
    // is run.
    return [make] { return bool(make()); };
}

class ScreenFactoriesTest : public ScreenTest {};

TEST_F(ScreenFactoriesTest, EveryScreenIsMadeFromTheShippedAssets)
{
    // Ten levels make a chapter: 46 / 10 is chapter 4 counted from zero, and 46 % 10 = 6 is its
    // seventh level.
    uiData::curMapID = 46; // chapter 4, level 7
    const std::vector<std::pair<const char*, Factory>> screens = {
        {"LayerLogo", sceneOf(&LayerLogo::createScene)},
        {"LayerMainUI", sceneOf(&LayerMainUI::createScene)},
        {"LayerBigMap", sceneOf(&LayerBigMap::createScene)},
        {"LayerLoading", sceneOf([] { return LayerLoading::createScene(1); })},
        {"LayerStoryAni",
         [] {
             // The story is made for the chapter's first level, 40. Level 46 is put back before
             // returning, so the entries that run after this one still see it.
             uiData::curMapID = 40;
             bool made = bool(LayerStoryAni::create());
             uiData::curMapID = 46;
             return made;
         }},
        {"LayerTask", dialog<LayerTask>()},
        {"LayerClue", [] { return bool(LayerClue::create(3, 1)); }},
        {"LayerWin", dialog<LayerWin>()},
        {"LayerFail", dialog<LayerFail>()},
        {"LayerTaskPass", dialog<LayerTaskPass>()},
        {"LayerShop", dialog<LayerShop>()},
        {"LayerShopLife", dialog<LayerShopLife>()},
        {"LayerPause", dialog<LayerPause>()},
        {"LayerPauseGame", dialog<LayerPauseGame>()},
        {"LayerPauseExit", dialog<LayerPauseExit>()},
        {"LayerRate", dialog<LayerRate>()},
        {"LayerLogin", [] { return bool(LayerLogin::create(3)); }},
    };
    // The factories run here, in table order. EXPECT lets the loop go on after a failure, so one
    // run names each screen that could not be made.
    for (const auto& [name, make] : screens) EXPECT_TRUE(make()) << name;
}

} // namespace
