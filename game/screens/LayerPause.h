#pragma once
// The settings dialog: music, sound, rate, close.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerPause : public LayerBase {
public:
    static engine::RefPtr<LayerPause> create() { return engine::makeRef<LayerPause>(); }

    bool init() override;
};
