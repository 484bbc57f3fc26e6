#pragma once
// The quit confirmation over the play scene. Cancel (or close) lets the level
// go on with its countdown running again; exit costs a life (when there is
// one), saves, and leaves for the level map or the main menu as isQuitToMap says.
// Its buttons act on release only: no click sound, no press effect.
#include "game/app/LayerBase.h"
#include "game/play/PlayClock.h"
#include "game/screens/LayerPauseExitNodes.h"

class LayerPauseExit : public LayerBase {
public:
    static engine::RefPtr<LayerPauseExit> create() { return engine::makeRef<LayerPauseExit>(); }

    // Where exit leads: true, the level map; false, the main menu. The in-game
    // pause sets it just before it opens this dialog.
    static bool isQuitToMap;

    bool init() override;
    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override;
    void menuExitCallback(engine::Ref* sender, TouchEventType type);

    static void gotoSceneMap();
    static void gotoSceneMainUI();

private:
    bool answered_ = false; // cancel or exit was chosen; later taps do nothing
    // The countdown stands while the question is asked.
    ClockHold clockHold_{ClockStop::QuitConfirmation};
};
