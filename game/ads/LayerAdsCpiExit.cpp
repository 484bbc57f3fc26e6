#include "game/ads/LayerAdsCpiExit.h"

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "game/ads/PromotionPending.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/uiTools.h"
#include "game/data/uiDataTime.h"

#include <cstdio>

using namespace engine;

namespace {
constexpr int kPlainStay = 0;
constexpr int kPlainQuit = 1;
constexpr int kPlainButtonCount = 2;
} // namespace

LayerAdsCpiExit* LayerAdsCpiExit::ShowCpiExit(Node* parent, bool withPromotion)
{
    if (!parent) return nullptr;
    const int app = promotion_pending::checkCpiShowFull() ? promotion_pending::curFullAppID() : 0;
    RefPtr<LayerAdsCpiExit> screen = create(app, withPromotion);
    if (!screen) return nullptr;
    parent->addChild(screen.get(), kZOrder);
    return screen.get();
}

bool LayerAdsCpiExit::init(int app, bool promotion)
{
    if (!LayerBase::init()) return false;
    appId = app;
    withPromotion = promotion;
    if (!loadLayout(kLayoutFile)) return false;
    movePanelBgBelowRoot();
    centreRoot();

    Node* promotionForm = uiTools::seekNodeByName(rootNode, "Node_exit_ad");
    Node* plainForm = uiTools::seekNodeByName(rootNode, "Node_exit");
    if (!plainForm) {
        log("exit screen: %s has no \"Node_exit\"", kLayoutFile);
        return false;
    }
    if (promotionForm) promotionForm->setVisible(false);
    plainForm->setVisible(true);
    // The promoted form has buttons of the same names, so they are looked up
    // below the plain form only.
    for (int i = 0; i < kPlainButtonCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Button_%d", i);
        auto* button = dynamic_cast<Button*>(uiTools::seekNodeByName(plainForm, name));
        if (!button) {
            log("exit screen: %s has no \"Node_exit/%s\"", kLayoutFile, name);
            return false;
        }
        button->addTouchEventListener(itemsCallback());
        buttons.emplace_back(button);
        buttonPositions.push_back(button->getPosition());
    }

    playOpenEffect(0.4f, 0.3f);
    QMAdSDK::closeBannerAd();
    return true;
}

void LayerAdsCpiExit::menuItemsCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    switch (indexOfButton(buttons, sender)) {
    case kPlainStay:
        if (uiDataTime::installDays > 0) QMAdSDK::showBannerAd(0);
        removeFromParentAndCleanup(true);
        break;
    case kPlainQuit:
        Director::getInstance()->end();
        break;
    default:
        break;
    }
}
