#pragma once
// The settings dialog, opened by the main menu: the music and sound switches,
// the weekly case board's switch, the way to the rate dialog, and close. The switches are the sound manager's
// and live in memory only. "Button_Share" is shown but does nothing.
#include "game/app/LayerBase.h"
#include "game/screens/LayerPauseNodes.h"

class LayerPause : public LayerBase {
public:
    static engine::RefPtr<LayerPause> create() { return engine::makeRef<LayerPause>(); }

    static constexpr const char* kSwitchOnPicture = "res/df_common/btsoundon.png";
    static constexpr const char* kSwitchOffPicture = "res/df_common/btsoundoff.png";
    static const char* switchPicture(bool on) { return on ? kSwitchOnPicture : kSwitchOffPicture; }

    bool init() override;
    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override;
    // The click sound on began; no button is wired to it.
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;
    void menuSoundCallback(engine::Ref* sender, TouchEventType type);
    void menuMusicCallback(engine::Ref* sender, TouchEventType type);
    void menuRateCallback(engine::Ref* sender, TouchEventType type);
    // Takes part in the weekly case board, or stops (saved at once).
    void menuBoardCallback(engine::Ref* sender, TouchEventType type);

    // Opens the rate dialog over this one, at z-order 9999.
    void ShowLayerRate();

private:
    // The click sound on began (no press effect); true on ended.
    static bool clickActionDue(TouchEventType type);
};
