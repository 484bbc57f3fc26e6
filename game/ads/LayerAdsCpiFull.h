#pragma once
// The full-screen promotion: one promoted app's big picture with its store
// button and a close button, and below it a row of up to five app icons, each
// opening its app's store page. An icon that has not been downloaded is
// hidden; the others keep their places, so icon button i is always app i.
#include "game/ads/LayerAdsCpiFullNodes.h"
#include "game/app/LayerBase.h"

#include <vector>

class LayerAdsCpiFull : public LayerBase {
public:
    static constexpr const char* kLayoutFile = ads_cpi_full_nodes::kLayout.file;
    static constexpr int kZOrder = 99999;
    static constexpr int kIconCount = ads_cpi_full_nodes::kIconButtons.count();
    static constexpr float kNoIconsDrop = 70;

    // Nothing (null) when no promotion may be shown now; otherwise the screen
    // for the app, added to the parent at z-order 99999.
    static LayerAdsCpiFull* ShowCpiFull(engine::Node* parent, int appId, bool withIcons);
    // The same for the app the last check chose.
    static LayerAdsCpiFull* ShowCpiFull(engine::Node* parent, bool withIcons);

    static engine::RefPtr<LayerAdsCpiFull> create(int appId, bool withIcons)
    {
        return engine::makeRef<LayerAdsCpiFull>(appId, withIcons);
    }
    bool init(int appId, bool withIcons);
    // Not one of the screens with the touch ripple: touches stop here, unseen.
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    // 0 close (the banner comes back after the first day), 1 the app's store page.
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override;
    // Icon button i: the store page of promoted app i.
    void menuIconCallback(engine::Ref* sender, TouchEventType type);

    int appId = 0;
    bool withIcons = true;
    std::vector<engine::RefPtr<engine::Button>> buttons;
    std::vector<engine::Vec2> buttonPositions;
    std::vector<engine::RefPtr<engine::Button>> iconButtons;

private:
    using LayerBase::init; // the screen is made only with its arguments
};
