#pragma once
// The fail screen: a life spent, retry, the shops and the map.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerFail : public LayerBase {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LayerFail> create() { return engine::makeRef<LayerFail>(); }

    bool init() override;
};
