#pragma once
// The short lead-in overlay before every interstitial. It shows its layout
// and plays the layout's animation, swallowing every touch; when the animation
// first reaches its last frame it asks for the interstitial (EndOffAni) and,
// 0.04 s of frame time later, takes itself away (RemoveAdLoading), running
// endCallback once. The frame clock stands still in the background, so an
// interstitial that sends the app away is over before the overlay goes.
#include "game/ads/LayerAdLoadingNodes.h"
#include "game/app/LayerBase.h"

#include <functional>

namespace engine {
class Timeline;
}

class LayerAdLoading : public LayerBase {
public:
    static constexpr const char* kLayoutFile = ad_loading_nodes::kLayout.file;
    static constexpr int kZOrder = 9999;
    static constexpr float kRemoveDelaySeconds = 0.04f;

    static engine::RefPtr<LayerAdLoading> create() { return engine::makeRef<LayerAdLoading>(); }

    // The first steps of both interstitial paths: the banner hidden (not on
    // the first day), then a new overlay added to the parent at z-order 9999
    // with its endCallback set. Null when there is no parent.
    static LayerAdLoading* showOver(engine::Node* parent, std::function<void()> endCallback);
    // The same over the running scene (the return interstitial).
    static LayerAdLoading* showOverRunningScene(std::function<void()> endCallback);

    bool init() override;
    // Not one of the screens with the touch ripple: touches stop here, unseen.
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    // At the animation's first last frame: marks the ad start, asks for the
    // interstitial and schedules RemoveAdLoading.
    void EndOffAni();
    // Runs endCallback once, refreshes the banner, closes the ad mark and
    // removes the overlay.
    void RemoveAdLoading();

    std::function<void()> endCallback;    // may be empty
    engine::Timeline* timeline = nullptr; // kept by the layout root's actions

private:
    bool interstitialAsked_ = false;
    bool removed_ = false;
};
