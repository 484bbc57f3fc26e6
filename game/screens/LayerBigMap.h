#pragma once
// The level map: twenty pages of ten level buttons under the coin and life bar.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerBigMap : public LayerBase {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LayerBigMap> create() { return engine::makeRef<LayerBigMap>(); }

    bool init() override;
};
