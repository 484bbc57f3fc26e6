#pragma once
// The chapter's story animation over the play scene (the first level of
// chapters 0 to 6). It stops the countdown when it is made, plays the
// chapter's story once, cannot be skipped (every touch is claimed and
// ignored), and at the animation's end gives way to the chapter task card.
#include "game/app/LayerBase.h"
#include "game/play/PlayClock.h"
#include "game/screens/LayerStoryAniNodes.h"

#include <cstdint>
#include <string>

namespace engine {
class Timeline;
}

class LayerStoryAni : public LayerBase {
public:
    static constexpr int kTaskZOrder = 9999;

    static engine::RefPtr<LayerStoryAni> create() { return engine::makeRef<LayerStoryAni>(); }
    // "res/dfstory_<chapter>/Scene_Stroy_Ani.csb".
    static std::string layoutFile(int chapter);

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Adds a new task card to this screen's parent at z-order 9999 and removes this screen.
    void ShowLayerTask();

    int32_t chapter = 0;
    engine::Timeline* timeline = nullptr; // kept by the root's actions

private:
    ClockHold clockHold_{ClockStop::Story};
};
