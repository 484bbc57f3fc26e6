#pragma once
// The logo screen, the first scene of the game. Creating it loads the player
// state (the first use of the store) and resumes the level progress; on its
// first frame it catches the lives up with the time the game was closed, on
// its second it preloads the common effects, and on frame 180 it hands over
// to the main menu and starts the menu music. It has no buttons.
#include "game/app/LayerBase.h"
#include "game/screens/LayerLogoNodes.h"

class LayerLogo : public LayerBase {
public:
    static constexpr const char* kLayoutFile = logo_nodes::kLayout.file;
    static constexpr int kCatchUpFrame = 1;
    static constexpr int kPreloadFrame = 2;
    static constexpr int kMainMenuFrame = 180;

    static engine::RefPtr<engine::Scene> createScene();

    void update(float dt) override;
    bool init() override;
    // The click sound on touch-began; no button is wired to it.
    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override;

    int32_t frameCount = 0;
};
