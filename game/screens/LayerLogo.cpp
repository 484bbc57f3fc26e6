/*
 * Runs the start of the game as steps tied to frame numbers. init loads the player state and puts
 * up the logo; update counts frames and does the remaining work in order, ending with the main
 * menu. The state has to be loaded first, since the life refill on frame 1 works on it.
 */
#include "game/screens/LayerLogo.h"

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "game/ads/BannerRule.h"
#include "game/app/MusicHelper.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/screens/LayerMainUI.h"

using namespace engine;

RefPtr<Scene> LayerLogo::createScene() { return createSceneWith<LayerLogo>(); }

bool LayerLogo::init()
{
    if (!LayerBase::init()) return false;
    uiData::getInstance();
    uiData::resumeProgress();

    Layout layout = LayoutLoader::load(kLayoutFile);
    if (!layout) return false;
    uiTools::playLayoutTimeline(layout, true);
    addChild(layout.root);
    // A plain pointer, kept valid by the addChild before it, as layout itself ends with init.
    rootNode = layout.root.get();
    if (uiData::mobile_NeedUpUI)
        rootNode->setPositionY(rootNode->getPositionY() + float(uiData::mobileOffY / 2));

    scheduleUpdate();
    BannerRule::hideOnLogo();
    return true;
}

void LayerLogo::update(float)
{
    ++frameCount;
    switch (frameCount) {
    case kCatchUpFrame: uiData::catchUpLifeRefill(); break;
    case kPreloadFrame: MusicHelper::shared()->loadCOMMONEffect(); break;
    case kMainMenuFrame:
        // The count runs on past 180, so a menu that cannot be made is not tried again. The music
        // starts only once there is a menu.
        if (RefPtr<Scene> menu = LayerMainUI::createScene()) {
            Director::getInstance()->replaceScene(menu.get());
            MusicHelper::shared()->playMusic(MusicHelper::kMenuMusic, true);
        } else {
            engine::log("LayerLogo: the main menu cannot be made; the logo stays");
        }
        break;
    default: break;
    }
}

void LayerLogo::menuCloseCallback(Ref*, TouchEventType type)
{
    if (type == TouchEventType::Began) MusicHelper::shared()->playEffect(kClickSound);
}
