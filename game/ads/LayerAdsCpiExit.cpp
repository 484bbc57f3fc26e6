/*
 * Asks the player whether to leave, on one of two forms chosen once in init. ShowCpiExit takes the
 * promoted app from the catalogue, init shows the promotion form or the plain one and wires only
 * that form's buttons, and menuItemsCallback reads a press by its position in `buttons` together
 * with promotionShown_. The banner is closed when the screen opens and this screen reopens it only
 * in stay; the store buttons leave the screen up.
 */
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
// Positions in `buttons`, whose meaning depends on the form: 1 quits on the plain form but opens
// the store page on the promotion form.
constexpr int kPlainStay = 0;
constexpr int kPlainQuit = 1;
constexpr int kPromotionStay = 0;
constexpr int kPromotionStore = 1;
constexpr int kPromotionQuit = 2;
constexpr int kPromotionMoreGames = 3;
} // namespace

LayerAdsCpiExit* LayerAdsCpiExit::ShowCpiExit(Node* parent, bool withPromotion)
{
    if (!parent) return nullptr;
    HttpGetAdsData* catalogue = HttpGetAdsData::getInstance();
    // checkCpiShowFull has to run before curFullAppID is read, because the check chooses that app;
    // 0 makes init fall back to the plain form.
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

    Node* promotionForm = findNodeByName(rootNode, ads_cpi_exit_nodes::kPromotionForm);
    Node* plainForm = requireNode<Node>(ads_cpi_exit_nodes::kPlainFormNode);
    if (!plainForm) return false;
    promotionShown_ = appId != 0 && withPromotion && promotionForm;
    if (appId != 0 && withPromotion && !promotionForm)
        log("exit screen: %s has no \"%s\"; the plain form is shown", kLayoutFile,
            ads_cpi_exit_nodes::kPromotionForm);

    if (promotionShown_) {
        // Counted only when the promotion form is used; the full-screen promotion adds to the same
        // counter.
        ++HttpGetAdsData::randFullCount;
        promotionForm->setVisible(true);
        plainForm->setVisible(false);
        HttpGetAdsData::ReplaceImgFull(
            findNodeByName<Sprite>(promotionForm, ads_cpi_exit_nodes::kPicture.name), appId);
        if (!wireButtons(promotionForm, ads_cpi_exit_nodes::kPromotionButtons)) return false;
    } else {
        if (promotionForm) promotionForm->setVisible(false);
        plainForm->setVisible(true);
        if (!wireButtons(plainForm, ads_cpi_exit_nodes::kPlainButtons)) return false;
    }

    playOpenEffect(0.4f, 0.3f);
    QMAdSDK::closeBannerAd();
    return true;
}

// Both forms have buttons of the same names, so they are looked up below the form.
bool LayerAdsCpiExit::wireButtons(Node* form, const layout_nodes::NodeSeries& series)
{
    // Both ends are included, so 0 to 3 gives four buttons, pushed in order so that a button's
    // place in the vector equals its number in the layout.
    for (int i = series.first; i <= series.last; ++i) {
        auto* button = requireNode<Button>(series, i, form);
        if (!button) return false;
        button->addTouchEventListener(itemsCallback());
        buttons.emplace_back(button);
        buttonPositions.push_back(button->getPosition());
    }
    return true;
}

void LayerAdsCpiExit::stay()
{
    if (uiDataTime::installDays > 0) QMAdSDK::showBannerAd(0);
    // Comes last, since the parent may hold the only reference to this screen.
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
