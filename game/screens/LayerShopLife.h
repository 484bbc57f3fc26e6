#pragma once
// The life shop: 5 lives for 1000 coins, 1 life for a video.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerShopLife : public LayerBase {
public:
    static engine::RefPtr<LayerShopLife> create() { return engine::makeRef<LayerShopLife>(); }

    bool init() override;
};
