/*
 * Loads a shop's layout and buttons, opens the dialog and shows rewards on their way to a counter.
 * loadShop() comes before openShop(), which animates the root node that the layout fills.
 */
#include "game/screens/ShopDialog.h"

#include "engine/platform/Log.h"
#include "game/ads/ADsControl.h"
#include "game/app/MusicHelper.h"
#include "game/app/RewardFlight.h"
#include "game/app/uiTools.h"

using namespace engine;

void ShopDialog::ShowAdVideo(int rewardId) { ADsControl::requestRewardVideo(rewardId); }

bool ShopDialog::loadShop(const char* layoutFile)
{
    if (!loadLayout(layoutFile)) return false;
    movePanelBgBelowRoot();
    centreRoot();

    buttons = requireNumberedButtons(shop_dialog_nodes::kButtons, itemsCallback());
    // An empty list stands for a missing button, so a shop never opens with only some of them.
    if (buttons.empty()) return false;
    for (const RefPtr<Button>& button : buttons) button->setScaleChildrenOnPress(true);
    return true;
}

void ShopDialog::openShop()
{
    // Filled before the opening effect, so the dialog does not grow in with the layout's own
    // numbers.
    updateShowData();
    uiTools::uiOpenEffect(rootNode, nullptr, 0.4f, 0.3f, 0.3f);
    scheduleUpdate();
}

void ShopDialog::flyReward(const char* flyLayoutFile, Node* from, Node* counter, std::function<void()> landed)
{
    reward_flight::fly(this, flyLayoutFile, from->getPosition(), counter->getPosition(), std::move(landed));
}

void ShopDialog::showLanding(const char* sound, Node* counter)
{
    MusicHelper::shared()->playEffect(sound);
    uiTools::NodeJumpAction(counter, 0.2f, 1.3f, 1.1f);
}
