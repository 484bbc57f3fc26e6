#pragma once
// The chapter task card: the chapter's title and its five clues, all shown as
// not yet found. It stops the countdown when it is made; its button lets go
// of it, removes the card at once and plays "soundfind/readygo.mp3". Every other
// touch is claimed and ignored.
#include "game/app/LayerBase.h"
#include "game/play/PlayClock.h"
#include "game/screens/LayerTaskNodes.h"

#include <vector>

class LayerTask : public LayerBase {
public:
    static constexpr const char* kLayoutFile = task_nodes::kLayout.file;
    static constexpr const char* kReadyGoSound = "soundfind/readygo.mp3";

    static engine::RefPtr<LayerTask> create() { return engine::makeRef<LayerTask>(); }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;

    std::vector<engine::RefPtr<engine::Button>> buttons; // "Button_0": start

private:
    ClockHold clockHold_{ClockStop::TaskCard};
};
