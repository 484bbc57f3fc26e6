#pragma once
// The loading screen: the chapter title and the chapter and level numbers of
// uiData::curMapID while a bar fills over 120 frames; then (kind 1, the only
// kind the game makes) the game music and a new play scene. It claims every
// touch and does nothing with it. On its first frame (the screen before it is
// gone by then) it lets go of the pictures nothing shows any more, so that the
// levels played do not pile up in the texture cache; halfway it loads the
// play scene's top bar, so the level starts with its pictures decoded.
#include "game/app/LayerBase.h"

#include "engine/ui/LayoutLoader.h"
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
    // The play scene's top bar, loaded while the bar fills so that its
    // pictures are decoded before the level starts; held until then.
    engine::Layout preloadedTopBar;

private:
    using LayerBase::init; // the screen is made only with its arguments
};
