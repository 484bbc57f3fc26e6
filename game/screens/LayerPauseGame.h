#pragma once
// The in-game pause over the play scene (z-order 9999). The countdown stops
// as soon as it is constructed and until it is resumed or gone. Buttons: 0 and 3 resume, 1 quits to the level
// map, 2 quits to the main menu (both through the quit confirmation), 4 is the
// music switch, 5 the sound switch, which sets music and effects together.
#include "game/app/LayerBase.h"
#include "game/play/PlayClock.h"
#include "game/screens/LayerPauseGameNodes.h"

#include <vector>

class LayerPauseGame : public LayerBase {
public:
    static engine::RefPtr<LayerPauseGame> create() { return engine::makeRef<LayerPauseGame>(); }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override;
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;
    void menuMusicCallback(engine::Ref* sender, TouchEventType type);
    void menuSoundCallback(engine::Ref* sender, TouchEventType type);

    // Starts the menu music and replaces this pause by the quit confirmation,
    // in the same parent at z-order 9999. The countdown stays stopped.
    void ShowLayerQuit();

    std::vector<engine::RefPtr<engine::Button>> buttons; // index = button number

private:
    void resume();

    ClockHold clockHold_{ClockStop::Pause};
};
