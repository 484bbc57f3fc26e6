#pragma once
// The in-game pause: resume, quit, the sound switches; the countdown stops while it is up.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerPauseGame : public LayerBase {
public:
    static engine::RefPtr<LayerPauseGame> create() { return engine::makeRef<LayerPauseGame>(); }

    bool init() override;
};
