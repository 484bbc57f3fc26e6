/*
 * Answers the cross-promotion calls with fixed values and keeps no state; its one effect is hiding
 * the button it is given.
 */
#include "game/ads/PromotionPending.h"

#include "engine/ui/Button.h"

namespace promotion_pending {

void createCatalogue() {}

bool checkRemoteConfigHappened(int)
{
    return false;
}

int changeAppIconButton(engine::Button* button)
{
    if (button) button->setVisible(false);
    return 0;
}

bool checkCpiShowFull()
{
    return false;
}

int curFullAppID()
{
    return 0;
}

} // namespace promotion_pending
