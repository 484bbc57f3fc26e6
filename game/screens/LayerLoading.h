#pragma once
// The loading screen: the chapter title and the chapter and level numbers of
// uiData::curMapID while a bar fills over 120 frames; then (kind 1, the only
// kind the game makes) the game music and a new play scene. It claims every
// touch and does nothing with it. On its first frame (the screen before it is
// gone by then) it lets go of the pictures nothing shows any more, so that the
// levels played do not pile up in the texture cache; from halfway on it loads,
// one a frame, what entering the level decodes besides the level's own
// pictures (LevelEntryPreloads: the top bar, a story level's story screen and
// task card), so that the play scene finds them in the cache.
#include "game/app/LayerBase.h"

#include "engine/ui/LoadingBar.h"
#include "game/screens/LayerLoadingNodes.h"
#include "game/screens/LevelEntryPreloads.h"

#include <cstdint>

class LayerLoading : public LayerBase {
public:
    static constexpr const char* kLayoutFile = loading_nodes::kLayout.file;
    static constexpr int kKindPlay = 1;
    static constexpr int kFrames = 120;

    static engine::RefPtr<engine::Scene> createScene(int kind);

    bool init(int kind);
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    int32_t kind = 0;
    int32_t frameCount = 0;
    engine::LoadingBar* loadingBar = nullptr;
    // Made in init for uiData::curMapID, loaded while the bar fills, held
    // until this screen goes (the play scene then holds what it shows).
    LevelEntryPreloads preloads;

private:
    using LayerBase::init; // the screen is made only with its arguments
};
