#pragma once
// The exit screen that the main menu opens on the back key: stay, or quit
// the game. Quitting ends the engine; the host then leaves its loop.
//
// The layout holds two forms: "Node_exit_ad" (with a promoted app) and
// "Node_exit" (plain). Only the plain form is built: the promoted one needs
// the cross-promotion catalogue, and until it exists there is never an app
// to show (the app id is always 0).
#include "game/app/LayerBase.h"

#include <vector>

class LayerAdsCpiExit : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "res/qmadscpi/Scene_Ads_Cpi_Exit.csb";
    static constexpr int kZOrder = 9999;

    // Makes the screen for the app that a full-screen promotion would show
    // (0 when none) and adds it to the parent at z-order 9999. Null when the
    // parent is missing or the screen cannot be made.
    static LayerAdsCpiExit* ShowCpiExit(engine::Node* parent, bool withPromotion);

    static engine::RefPtr<LayerAdsCpiExit> create(int appId, bool withPromotion)
    {
        return engine::makeRef<LayerAdsCpiExit>(appId, withPromotion);
    }
    bool init(int appId, bool withPromotion);

    // Plain form: 0 stay (the banner comes back after the first day), 1 quit.
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;

    int appId = 0;
    bool withPromotion = false;
    std::vector<engine::RefPtr<engine::Button>> buttons;
    std::vector<engine::Vec2> buttonPositions;

private:
    using LayerBase::init; // the screen is made only with its arguments
};
