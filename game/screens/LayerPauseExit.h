#pragma once
// The quit confirmation over the play scene; leaving costs a life.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerPauseExit : public LayerBase {
public:
    static engine::RefPtr<LayerPauseExit> create() { return engine::makeRef<LayerPauseExit>(); }

    bool init() override;
};
