#pragma once
// The chapter pass screen after the tenth level of a chapter, then the win screen.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerTaskPass : public LayerBase {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LayerTaskPass> create() { return engine::makeRef<LayerTaskPass>(); }

    bool init() override;
};
