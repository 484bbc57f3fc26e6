#pragma once
// The tutorial overlay of the first level: a dimmed background with a hole
// cut out by the layout's stencil sprite ("Sprite_sencil"). Touches that
// begin inside a hole (LayerTeach::vecTouchRects) go on to what lies below;
// every other touch is swallowed. Step 0 points at the hint button, step 1 at
// the extra-time button; the play scene removes the overlay by its tag.
#include "engine/core/ClippingNode.h"
#include "engine/core/Sprite.h"
#include "game/app/LayerBase.h"

#include <cstdint>
#include <vector>

class LayerTeach : public LayerBase {
public:
    static constexpr float kStencilAlphaThreshold = 0.5f;

    // A step overlay, or null when its layout cannot be loaded.
    static engine::RefPtr<LayerTeach> create(int teachId) { return engine::makeRef<LayerTeach>(teachId); }
    // A scene holding a plain overlay without a step.
    static engine::RefPtr<engine::Scene> createScene() { return createSceneWith<LayerTeach>(); }
    ~LayerTeach() override;

    bool init() override;
    virtual bool init(int teachId);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;
    virtual void menuContinueCallback(engine::Ref* sender, TouchEventType type);

    static bool checkIsTouchIn(engine::Vec2 point);
    void uiEffectEnterIn();
    void showLayerPause() {}
    void showAddCoin() {}
    void showAddZuan() {}

    // The layout file of a step: "Layer_Teach_ID_<step>.csb".
    static std::string layoutFileOf(int teachId);

    std::vector<engine::RefPtr<engine::Button>> buttons;
    std::vector<engine::Vec2> buttonPositions;
    int32_t teachId = -1;
    engine::Sprite* stencil = nullptr;

    // Screen rectangles through which touches pass; emptied when any overlay goes.
    static std::vector<engine::Rect> vecTouchRects;
};
