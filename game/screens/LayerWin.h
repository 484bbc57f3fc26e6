#pragma once
// The win screen, laid over the play scene when the last difference is found.
// At creation it shows the chapter's clue strip, pays 25 coins, may offer the
// rating once in the life of the save, counts the level as won (the next one
// opens and becomes current) and saves. Its buttons lead to the level map, the
// coin and life shops, the next level, and 200 coins for a video.
//
// Coins are credited and saved the moment a payout starts; the coin that flies
// to the label and the label's count-up only show them. The label counts toward
// the coins minus those still in the air, so it stands still during a flight
// and closes the gap once the coin lands.
#include "game/app/LayerBase.h"
#include "game/screens/LayerWinNodes.h"
#include "game/screens/ResultBar.h"

#include <cstdint>
#include <vector>

class LayerWin : public LayerBase {
public:
    static constexpr const char* kLayoutFile = win_nodes::kLayout.file;
    static constexpr const char* kFlyCoinFile = counter_nodes::kFlyingCoins.file;
    static constexpr int kButtonCount = win_nodes::kButtons.count();
    static constexpr int kWinCoins = 25;
    static constexpr int kVideoCoins = 200;
    // The rating is offered after winning the fourth level (map id 3) or a later one.
    static constexpr int kFirstMapIdForRate = 3;
    static constexpr int kLastMapId = 199;

    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LayerWin> create() { return engine::makeRef<LayerWin>(); }

    LayerWin();
    bool init() override;
    void update(float dt) override;
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;

    // Asks for a rewarded video; false (nothing asked) when none is ready.
    bool ShowAdVideo(int rewardId);
    // A payout: credits and saves the coins now, then flies a coin from the
    // video button to the coin label.
    void addFlyCoin(int coins);
    // The coin has landed: sound, the label bounces and counts up.
    void addFlyCoinData(int coins);
    // The rating, once in the life of the save file.
    void CheckShowLayerRate();
    // The coin and life row; once at creation, then every frame.
    void updateShowData();

    std::vector<engine::RefPtr<engine::Button>> buttons;
    std::vector<engine::Vec2> buttonPositions;
    std::vector<engine::RefPtr<engine::Sprite>> clueSprites;
    ResultBar bar;
    // Credited coins whose coin is still flying.
    int32_t coinsInFlight = 0;
    // The level just won (curMapID before the win rule moved it on).
    int32_t wonMapId = 0;

private:
    bool bindNodes();
    bool showClueStrip();
    void goToMap();
    void goToNextLevel();
    void pollCoinVideo();
    engine::Vec2 screenPositionOf(engine::Node* node) const;
};
