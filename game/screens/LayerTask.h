#pragma once
// The chapter task card; its button starts the countdown.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerTask : public LayerBase {
public:
    static engine::RefPtr<LayerTask> create() { return engine::makeRef<LayerTask>(); }

    bool init() override;
};
