#pragma once
// The rate dialog.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerRate : public LayerBase {
public:
    static engine::RefPtr<LayerRate> create() { return engine::makeRef<LayerRate>(); }

    bool init() override;
};
