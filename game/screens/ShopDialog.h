#pragma once
// What the coin shop and the life shop share: a dialog of three buttons
// ("Button_0" closes, "Button_2" plays a rewarded video) whose counters follow
// the player's state every frame, and a reward, credited and saved at once,
// that flies from its button to its counter.
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/app/LayerBase.h"
#include "game/screens/ShopDialogNodes.h"

#include <functional>
#include <vector>

class ShopDialog : public LayerBase {
public:
    static constexpr int kButtonCount = shop_dialog_nodes::kButtons.count();

    void ShowAdVideo(int rewardId);
    // The counters, the shop's own.
    virtual void updateShowData() = 0;

    std::vector<engine::RefPtr<engine::Button>> buttons;

protected:
    // Loads the layout, puts it in the middle over its dimmer and binds the
    // buttons, which scale their children when pressed. False, logged with the
    // layout and the button, when the layout or a button is missing.
    bool loadShop(const char* layoutFile);
    // Shows the counters, grows the dialog in and starts its frame step.
    void openShop();
    // Flies the layout's picture from `from` to `counter` (the reward is credited and
    // saved before); `landed` runs when it arrives.
    void flyReward(const char* flyLayoutFile, engine::Node* from, engine::Node* counter,
                   std::function<void()> landed);
    // A flight landed: its sound and the counter's jump.
    static void showLanding(const char* sound, engine::Node* counter);
};
