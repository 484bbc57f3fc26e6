#pragma once
// The chapter pass screen, laid over the play scene when the tenth level of a
// chapter is won: the chapter's title and all five clue pictures with a pass
// animation. Its one button brings up the win screen, which counts the level
// and pays, and removes this screen. The play scene's clock stays stopped.
#include "game/app/LayerBase.h"
#include "game/play/PlayClock.h"
#include "game/screens/LayerTaskPassNodes.h"

class LayerTaskPass : public LayerBase {
public:
    static constexpr const char* kLayoutFile = task_pass_nodes::kLayout.file;
    static constexpr const char* kPassEffectFile = task_pass_nodes::kPassEffectLayout.file;

    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LayerTaskPass> create() { return engine::makeRef<LayerTaskPass>(); }

    bool init() override;
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;
    // Claims every touch and shows nothing.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // A new win screen over this screen's parent (the play scene), z-order 9999.
    // False (logged) when it could not be made.
    bool ShowLayerWin();

    std::vector<engine::RefPtr<engine::Button>> buttons;
    engine::Node* passEffect = nullptr;

private:
    bool showChapterPictures();

    ClockHold clockHold_{ClockStop::ChapterPass};
};
