#pragma once
// The rate dialog: "later" closes it; "rate" opens the store's rating page of
// the game and closes it. Its openers add it at z-order 9999; it claims every
// touch that begins on it and shows no touch effect.
#include "game/app/LayerBase.h"
#include "game/screens/LayerRateNodes.h"

#include <vector>

class LayerRate : public LayerBase {
public:
    static engine::RefPtr<LayerRate> create() { return engine::makeRef<LayerRate>(); }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override;
    // Button 0 closes; button 1 calls the store's "rateUs", then closes.
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;

    std::vector<engine::RefPtr<engine::Button>> buttons;
};
