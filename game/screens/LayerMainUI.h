#pragma once
// The main menu: coins, lives and the countdown to the next life, and five
// buttons (0 settings, 1 coin shop, 2 life shop, 3 play, 4 promotion). The
// only screen that takes the back key: it stamps the refill clock, saves and
// opens the exit screen. At creation it installs the reward mailbox writer
// as the ad service's reward callback.
#include "engine/ui/TextAtlas.h"
#include "game/app/LayerBase.h"
#include "game/screens/LayerMainUINodes.h"

#include <vector>

class LayerMainUI : public LayerBase {
public:
    static constexpr const char* kLayoutFile = main_ui_nodes::kLayout.file;
    static constexpr int kPromotionBounceTag = 777;
    enum ButtonIndex : int { kSettings = 0, kCoinShop = 1, kLifeShop = 2, kPlay = 3, kPromotion = 4 };
    static constexpr int kButtonCount = 5;

    static engine::RefPtr<engine::Scene> createScene();

    void update(float dt) override;
    bool init() override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event);
    // Press feedback on touch-began; no button is wired to it.
    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override;
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;

    // (Re)builds the layout; the theme does not change which one. False when
    // the layout or one of its nodes is missing (logged).
    bool loadThemeRes(int themeId);
    // The refill step, the coin count-up, the numbers and the markers.
    void updateShowData();

    void ShowLayerSet();
    void ShowLayerShop();
    void ShowLayerShopLife();
    // Play: with no life left a three-life video is asked for first (taken
    // by the play scene); the loading screen of the current level opens in
    // every case.
    void gotoSceneGame();
    void BuyLiftByVideo();
    // The weekly case board ("Button_Board", beside the five numbered buttons).
    void ShowLayerBoard();
    void menuBoardCallback(engine::Ref* sender, TouchEventType type);

    // The reward mailbox writer. It touches nothing of the menu, so it stays
    // valid as the ad service's callback after the menu is gone.
    static void onRewardAdResultAddTime(bool success, int rewardId);

    std::vector<engine::RefPtr<engine::Button>> buttons;
    int32_t shownCoins = 0;
    engine::TextAtlas* labelCoin = nullptr;
    engine::TextAtlas* labelLife = nullptr;
    engine::TextAtlas* labelTime = nullptr;
    engine::Node* spriteFull = nullptr;
    engine::Node* spriteVideo = nullptr;
    int32_t promotedAppId = 0;

private:
    engine::RefPtr<engine::KeyListener> keyListener_;
};
