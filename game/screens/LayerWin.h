#pragma once
// The win screen: the clue strip, the 25-coin payout, the way on.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerWin : public LayerBase {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LayerWin> create() { return engine::makeRef<LayerWin>(); }

    bool init() override;
};
