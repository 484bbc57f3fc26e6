#pragma once
// The fail screen, laid over the play scene when the countdown has run out.
// Making it costs a life (when there is one), restarts the refill countdown
// and saves. Its buttons lead to the level map, the coin and life shops, and a
// retry, which without a life opens the life shop instead; with no life left
// the life shop opens at once.
//
// "Button_Look" takes the screen away until the next tap, so that the player
// can study the differences that were missed, still marked on the pictures.
#include "game/app/LayerBase.h"
#include "game/screens/LayerFailNodes.h"
#include "game/screens/ResultBar.h"

#include <vector>

class LayerFail : public LayerBase {
public:
    static constexpr const char* kLayoutFile = fail_nodes::kLayout.file;
    static constexpr const char* kEffectFile = fail_nodes::kEffectLayout.file;
    static constexpr int kButtonCount = fail_nodes::kButtons.count();

    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LayerFail> create() { return engine::makeRef<LayerFail>(); }

    // Spends the life of the lost level and saves.
    LayerFail();
    bool init() override;
    void update(float dt) override;
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;
    // While the player looks at the pictures, the next touch brings the screen back.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Hides everything this screen shows but the line that says how to come back.
    void lookAtThePictures();
    bool isLookingAtThePictures() const { return looking_; }

    // The same level again through the loading screen; the life shop without a life.
    void gotoRetryGame();
    // The coin and life row; once at creation, then every frame.
    void updateShowData();

    std::vector<engine::RefPtr<engine::Button>> buttons;
    std::vector<engine::Vec2> buttonPositions;
    ResultBar bar;
    engine::Button* lookButton = nullptr; // absent from older layouts
    engine::Node* lookBackHint = nullptr; // shown only while looking

private:
    bool bindNodes();
    void openLifeShop();
    void reportLevelFail();
    void lookCallback(engine::Ref* sender, TouchEventType type);
    void comeBackFromLooking();
    bool looking_ = false;
    std::vector<engine::RefPtr<engine::Node>> hiddenForLook_;
};
