#pragma once
// The loading screen: the chapter title and the chapter and level numbers of
// uiData::curMapID while a bar fills over 120 frames; then (kind 1, the only
// kind the game makes) the game music and a new play scene. It claims every
// touch and does nothing with it.
#include "game/app/LayerBase.h"

#include "engine/ui/LoadingBar.h"

#include <cstdint>

class LayerLoading : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "Scene_Loading.csb";
    static constexpr int kKindPlay = 1;
    static constexpr int kFrames = 120;

    static engine::RefPtr<engine::Scene> createScene(int kind);

    bool init(int kind);
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    int32_t kind = 0;
    int32_t frameCount = 0;
    engine::LoadingBar* loadingBar = nullptr;

private:
    using LayerBase::init; // the screen is made only with its arguments
};
