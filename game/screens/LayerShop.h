#pragma once
// The coin shop: 200 coins for a video.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerShop : public LayerBase {
public:
    static engine::RefPtr<LayerShop> create() { return engine::makeRef<LayerShop>(); }

    bool init() override;
};
