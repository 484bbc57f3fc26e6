#pragma once
// The chapter's story animation over the play scene, then the task card.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerStoryAni : public LayerBase {
public:
    static engine::RefPtr<LayerStoryAni> create() { return engine::makeRef<LayerStoryAni>(); }

    bool init() override;
};
