#pragma once
// The main menu: coins, lives, the play button, the shops and settings, the back key.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerMainUI : public LayerBase {
public:
    static engine::RefPtr<engine::Scene> createScene();

    bool init() override;
};
