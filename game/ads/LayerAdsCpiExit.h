#pragma once
// The exit screen that the main menu opens on the back key: stay, or quit
// the game. Quitting ends the engine; the host then leaves its loop.
//
// The layout holds two forms: "Node_exit_ad" (promotion: the big picture of
// a promoted app, its store page and a more-games button) and "Node_exit"
// (plain). The promotion form is shown when the screen is made for an app
// and asked for it.
#include "game/ads/LayerAdsCpiExitNodes.h"
#include "game/app/LayerBase.h"

#include <vector>

class LayerAdsCpiExit : public LayerBase {
public:
    static constexpr const char* kLayoutFile = ads_cpi_exit_nodes::kLayout.file;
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
    // Not one of the screens with the touch ripple: touches stop here, unseen.
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    // Plain form: 0 stay (the banner comes back after the first day), 1 quit.
    // Promotion form: 0 stay, 1 the app's store page, 2 quit, 3 a more-games store page.
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;

    bool showsPromotion() const { return promotionShown_; }

    int appId = 0;
    bool withPromotion = false;
    std::vector<engine::RefPtr<engine::Button>> buttons;
    std::vector<engine::Vec2> buttonPositions;

private:
    using LayerBase::init; // the screen is made only with its arguments
    bool wireButtons(engine::Node* form, const layout_nodes::NodeSeries& buttons);
    void stay();
    bool promotionShown_ = false;
};
