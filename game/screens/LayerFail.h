#pragma once
// The fail screen, laid over the play scene when the countdown has run out.
// Making it costs a life (when there is one), restarts the refill countdown
// and saves. Its buttons lead to the level map, the coin and life shops, and a
// retry, which without a life opens the life shop instead; with no life left
// the life shop opens at once.
#include "game/app/LayerBase.h"
#include "game/screens/ResultBar.h"

#include <vector>

class LayerFail : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "Scene_Fail.csb";
    static constexpr const char* kEffectFile = "Node_fail_eff.csb";
    static constexpr int kButtonCount = 4;

    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LayerFail> create() { return engine::makeRef<LayerFail>(); }

    // Spends the life of the lost level and saves.
    LayerFail();
    bool init() override;
    void update(float dt) override;
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;

    // The same level again through the loading screen; the life shop without a life.
    void gotoRetryGame();
    // The coin and life row; once at creation, then every frame.
    void updateShowData();

    std::vector<engine::RefPtr<engine::Button>> buttons;
    std::vector<engine::Vec2> buttonPositions;
    ResultBar bar;

private:
    bool bindNodes();
    void openLifeShop();
    void reportLevelFail();
};
