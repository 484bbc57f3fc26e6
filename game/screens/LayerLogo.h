#pragma once
// The logo screen: 180 frames, then the main menu.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerLogo : public LayerBase {
public:
    static engine::RefPtr<engine::Scene> createScene();

    bool init() override;
};
