#pragma once
// The coin shop: 200 coins for a rewarded video (reward id 0). The coins are
// credited and saved as soon as the video's outcome is taken; a coin then
// flies to the counter, which counts up to the new total once it lands.
#include "engine/ui/TextAtlas.h"
#include "game/screens/LayerShopNodes.h"
#include "game/screens/ShopDialog.h"

class LayerShop : public ShopDialog {
public:
    static constexpr const char* kLayoutFile = shop_nodes::kLayout.file;
    static constexpr const char* kFlyLayoutFile = counter_nodes::kFlyingCoins.file;
    static constexpr int kCoinsPerVideo = 200;
    enum ButtonIndex : int { kClose = 0, kInfo = 1, kVideo = 2 };

    static engine::RefPtr<LayerShop> create() { return engine::makeRef<LayerShop>(); }

    void update(float dt) override;
    bool init() override;
    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override;
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;

    void BtBuyCoinByVideo() { ShowAdVideo(0); }
    // The mailbox reader for reward id 0; other ids stay for their owners.
    void onRewardAdResultShopLogic();
    // Credits and saves the coins at once, then flies a coin to the counter.
    void addFlyCoin(int amount);
    // The flight landed: the sound, the counter's jump; the label now counts up.
    void addFlyCoinData(int amount);
    // The coin count-up toward the coins that have landed.
    void updateShowData() override;

    engine::TextAtlas* labelCoin = nullptr;
    int32_t shownCoins = 0;
    engine::Button* videoButton = nullptr;
    // Credited coins whose flight has not landed yet; the label leaves them out.
    int32_t coinsInFlight = 0;
};
