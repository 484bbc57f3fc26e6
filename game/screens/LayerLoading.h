#pragma once
// The loading screen: the chapter title and a bar that fills over 120 frames, then the play scene.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerLoading : public LayerBase {
public:
    static engine::RefPtr<engine::Scene> createScene(int kind);

    bool init(int kind);

private:
    using LayerBase::init; // the screen is made only with its arguments
};
