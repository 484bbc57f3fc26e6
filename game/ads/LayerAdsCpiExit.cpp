#include "game/ads/LayerAdsCpiExit.h"

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Log.h"
#include "game/ads/HttpGetAdsData.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/uiTools.h"
#include "game/data/uiDataTime.h"

#include <cstdio>

using namespace engine;

namespace {
constexpr int kPlainStay = 0;
constexpr int kPlainQuit = 1;
constexpr int kPlainButtonCount = 2;
constexpr int kPromotionStay = 0;
constexpr int kPromotionStore = 1;
constexpr int kPromotionQuit = 2;
constexpr int kPromotionMoreGames = 3;
constexpr int kPromotionButtonCount = 4;
} // namespace

LayerAdsCpiExit* LayerAdsCpiExit::ShowCpiExit(Node* parent, bool withPromotion)
{
    if (!parent) return nullptr;
    HttpGetAdsData* catalogue = HttpGetAdsData::getInstance();
    const int app = catalogue->checkCpiShowFull() ? HttpGetAdsData::curFullAppID : 0;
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
        engine::log("LayerAdsCpiExit: %s has no \"Node_exit\"", kLayoutFile);
        return false;
    }
    promotionShown_ = appId != 0 && withPromotion && promotionForm;
    if (appId != 0 && withPromotion && !promotionForm)
        engine::log("LayerAdsCpiExit: %s has no \"Node_exit_ad\"; the plain form is shown", kLayoutFile);

    if (promotionShown_) {
        ++HttpGetAdsData::randFullCount;
        promotionForm->setVisible(true);
        plainForm->setVisible(false);
        HttpGetAdsData::ReplaceImgFull(
            dynamic_cast<Sprite*>(uiTools::seekNodeByName(promotionForm, "Sprite_ad_full")), appId);
        if (!wireButtons(promotionForm, "Node_exit_ad", kPromotionButtonCount)) return false;
    } else {
        if (promotionForm) promotionForm->setVisible(false);
        plainForm->setVisible(true);
        if (!wireButtons(plainForm, "Node_exit", kPlainButtonCount)) return false;
    }

    playOpenEffect(0.4f, 0.3f);
    QMAdSDK::closeBannerAd();
    return true;
}

// Both forms have buttons of the same names, so they are looked up below the form.
bool LayerAdsCpiExit::wireButtons(Node* form, const char* formName, int count)
{
    for (int i = 0; i < count; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "Button_%d", i);
        auto* button = dynamic_cast<Button*>(uiTools::seekNodeByName(form, name));
        if (!button) {
            engine::log("LayerAdsCpiExit: %s has no \"%s/%s\"", kLayoutFile, formName, name);
            return false;
        }
        button->addTouchEventListener(itemsCallback());
        buttons.emplace_back(button);
        buttonPositions.push_back(button->getPosition());
    }
    return true;
}

void LayerAdsCpiExit::stay()
{
    if (uiDataTime::installDays > 0) QMAdSDK::showBannerAd(0);
    removeFromParentAndCleanup(true);
}

void LayerAdsCpiExit::menuItemsCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    const int index = indexOfButton(buttons, sender);
    if (!promotionShown_) {
        if (index == kPlainStay) stay();
        else if (index == kPlainQuit) Director::getInstance()->end();
        return;
    }
    HttpGetAdsData* catalogue = HttpGetAdsData::getInstance();
    switch (index) {
    case kPromotionStay: stay(); break;
    case kPromotionStore: HttpGetAdsData::openStorePage(catalogue->getUrlMarket(appId)); break;
    case kPromotionQuit: Director::getInstance()->end(); break;
    case kPromotionMoreGames:
        HttpGetAdsData::openStorePage(catalogue->getUrlMarket(catalogue->getMoreGameAppID()));
        break;
    default: break;
    }
}
