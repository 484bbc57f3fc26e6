/*
 * Fills a promotion layout from the catalogue and turns presses into store pages. Both ShowCpiFull
 * forms first ask the catalogue whether a promotion may be shown, then create the screen, whose
 * init sets the pictures and fills two button lists. Main buttons report to menuItemsCallback and
 * icons to menuIconCallback, each using the sender's position in its own list to pick the action.
 */
#include "game/ads/LayerAdsCpiFull.h"

#include "engine/core/Sprite.h"
#include "engine/platform/Log.h"
#include "game/ads/HttpGetAdsData.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/uiTools.h"
#include "game/data/uiDataTime.h"

#include <cstdio>

using namespace engine;

namespace {
constexpr int kClose = 0;
constexpr int kStore = 1;
constexpr int kMainButtonCount = ads_cpi_full_nodes::kButtons.count();
} // namespace

// The check only decides whether to show anything; the app shown is the one passed in, not the
// curFullAppID that the check chose.
LayerAdsCpiFull* LayerAdsCpiFull::ShowCpiFull(Node* parent, int app, bool icons)
{
    if (!parent) return nullptr;
    if (!HttpGetAdsData::getInstance()->checkCpiShowFull()) return nullptr;
    RefPtr<LayerAdsCpiFull> screen = create(app, icons);
    if (!screen) return nullptr;
    parent->addChild(screen.get(), kZOrder);
    return screen.get();
}

LayerAdsCpiFull* LayerAdsCpiFull::ShowCpiFull(Node* parent, bool icons)
{
    if (!parent) return nullptr;
    if (!HttpGetAdsData::getInstance()->checkCpiShowFull()) return nullptr;
    // Read only after the check above, which chooses this app.
    RefPtr<LayerAdsCpiFull> screen = create(HttpGetAdsData::curFullAppID, icons);
    if (!screen) return nullptr;
    parent->addChild(screen.get(), kZOrder);
    return screen.get();
}

bool LayerAdsCpiFull::init(int app, bool icons)
{
    if (!LayerBase::init()) return false;
    ++HttpGetAdsData::randFullCount;
    appId = app;
    withIcons = icons;
    if (!loadLayout(kLayoutFile)) return false;
    movePanelBgBelowRoot();
    centreRoot();

    Node* adNode = requireNode<Node>(ads_cpi_full_nodes::kPromotionNode);
    Node* items = requireNode<Node>(ads_cpi_full_nodes::kIconRowNode);
    if (!adNode || !items) return false;
    HttpGetAdsData* catalogue = HttpGetAdsData::getInstance();
    HttpGetAdsData::ReplaceImgFull(findNodeByName<Sprite>(adNode, ads_cpi_full_nodes::kPicture.name), appId);
    for (int i = 0; i < kMainButtonCount; ++i) {
        auto* button = requireNode<Button>(ads_cpi_full_nodes::kButtons, i, adNode);
        if (!button) return false;
        button->addTouchEventListener(itemsCallback());
        buttons.emplace_back(button);
        buttonPositions.push_back(button->getPosition());
    }
    if (!withIcons) {
        // Without the row the promotion moves down 70 units, for example from y 400 to 330. The
        // row is only hidden: its buttons are still looked up and wired below, so the layout must
        // contain them.
        adNode->setPositionY(adNode->getPositionY() - kNoIconsDrop);
        items->setVisible(false);
    }

    for (int i = 0; i < kIconCount; ++i) {
        // Layout numbers start at 1 and catalogue positions at 0: i = 2 takes button number 3,
        // stores it as iconButtons[2] and shows getAppID(2).
        auto* button = requireNode<Button>(ads_cpi_full_nodes::kIconButtons,
                                           ads_cpi_full_nodes::kIconButtons.first + i, items);
        if (!button) return false;
        button->addTouchEventListener(
            [this](Ref* sender, TouchEventType type) { menuIconCallback(sender, type); });
        // Stored before the picture check, so a hidden icon still takes its place and later
        // buttons keep matching their catalogue positions.
        iconButtons.emplace_back(button);
        const int id = catalogue->getAppID(i);
        if (!catalogue->getTextureIcon(id)) {
            button->setVisible(false);
            continue;
        }
        Node* icon = uiTools::seekNodeByName(button, promotion_nodes::kAppIcon);
        HttpGetAdsData::ReplaceImgIcon(dynamic_cast<Sprite*>(icon), id);
        if (HttpGetAdsData::IsHavaIconAni(id)) HttpGetAdsData::addIconAnimation(icon, id);
    }

    playOpenEffect(0.4f, 0.3f);
    QMAdSDK::closeBannerAd();
    return true;
}

void LayerAdsCpiFull::menuItemsCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    switch (indexOfButton(buttons, sender)) {
    case kClose:
        if (uiDataTime::installDays > 0) QMAdSDK::showBannerAd(0);
        removeFromParentAndCleanup(true);
        break;
    case kStore: HttpGetAdsData::openStorePage(HttpGetAdsData::getInstance()->getUrlMarket(appId)); break;
    default: break;
    }
}

void LayerAdsCpiFull::menuIconCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    const int index = indexOfButton(iconButtons, sender);
    // A sender that is not in the list must not reach getAppID as a negative position.
    if (index < 0) return;
    HttpGetAdsData* catalogue = HttpGetAdsData::getInstance();
    HttpGetAdsData::openStorePage(catalogue->getUrlMarket(catalogue->getAppID(index)));
}
