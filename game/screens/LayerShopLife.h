#pragma once
// The life shop: the lives and the countdown to the next one, 5 lives for
// 1000 coins, 1 life for a rewarded video (reward id 2). A purchase or a
// video's life is credited and saved at once; a heart then flies to the
// counter, which shows the new number when it lands. The dialog closes by
// itself once the lives shown are full.
#include "engine/ui/TextAtlas.h"
#include "game/screens/LayerShopLifeNodes.h"
#include "game/screens/ShopDialog.h"

class LayerShopLife : public ShopDialog {
public:
    static constexpr const char* kLayoutFile = shop_life_nodes::kLayout.file;
    static constexpr const char* kFlyLayoutFile = counter_nodes::kFlyingLife.file;
    // Rises above the refill button tapped with too few coins.
    static constexpr const char* kCoinsShortFile = shop_life_nodes::kCoinsShort.file;
    static constexpr int kLivesPrice = 1000;
    static constexpr int kLivesPerPurchase = 5;
    static constexpr int kLivesPerVideo = 1;
    enum ButtonIndex : int { kClose = 0, kBuy = 1, kVideo = 2 };

    static engine::RefPtr<LayerShopLife> create() { return engine::makeRef<LayerShopLife>(); }

    void update(float dt) override;
    bool init() override;
    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override;
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;

    // The life video, only while a life is missing.
    void menuByAdLife1();
    // The mailbox reader for reward id 2; other ids stay for their owners.
    void onRewardAdResultLifeLogic();
    // Credits the lives (up to 5; never fewer than there were) and saves at
    // once, then flies a heart to the counter.
    void addFlyLife(int amount);
    // The flight landed: the sound and the counter's jump; full lives close the dialog.
    void addFlyLifeData(int credited);
    // The refill step, the numbers and the markers.
    void updateShowData() override;

    // The lives as the counters show them: those whose flight has landed.
    int32_t shownLives() const;
    // The refill button looks dimmed while the coins do not pay for it; it
    // still takes taps, which say why nothing happens.
    bool refillLooksAffordable() const { return refillAffordable_; }

    engine::TextAtlas* labelLife = nullptr;
    engine::TextAtlas* labelLifeBig = nullptr;
    engine::TextAtlas* labelTime = nullptr;
    engine::Node* spriteFull = nullptr;
    engine::Button* flyFrom = nullptr;
    // Credited lives whose flight has not landed yet.
    int32_t livesInFlight = 0;

private:
    void close();
    void showRefillAffordable(bool affordable);
    bool closing_ = false;
    bool refillAffordable_ = true;
    engine::RefPtr<engine::Texture> refillNormal_, refillPressed_, refillDimmed_;
};
