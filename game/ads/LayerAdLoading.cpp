/*
 * Covers the screen while an interstitial is about to open, moving through two one-shot steps.
 * init starts the layout's animation; its last frame, or a zero delay when there is no animation,
 * leads to EndOffAni, which asks for the ad and schedules RemoveAdLoading. That second step runs
 * the caller's callback, refreshes the banner and detaches the overlay.
 */
#include "game/ads/LayerAdLoading.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/ui/Timeline.h"
#include "game/ads/ADsControl.h"
#include "game/ads/BannerRule.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/uiTools.h"

using namespace engine;

LayerAdLoading* LayerAdLoading::showOver(Node* parent, std::function<void()> endCallback)
{
    if (!parent) return nullptr;
    BannerRule::hideBeforeInterstitial();
    RefPtr<LayerAdLoading> overlay = create();
    if (!overlay) return nullptr;
    overlay->endCallback = std::move(endCallback);
    parent->addChild(overlay.get(), kZOrder);
    return overlay.get();
}

LayerAdLoading* LayerAdLoading::showOverRunningScene(std::function<void()> endCallback)
{
    return showOver(Director::getInstance()->getRunningScene(), std::move(endCallback));
}

bool LayerAdLoading::init()
{
    if (!LayerBase::init()) return false;
    if (loadLayout(kLayoutFile)) {
        movePanelBgBelowRoot();
        centreRoot();
        // The layout's tracks name nodes below its root, so the animation runs there.
        timeline = uiTools::playTimeLineAni(rootNode, kLayoutFile, true);
    }
    if (timeline) {
        timeline->setLastFrameCallback([this] { EndOffAni(); });
    } else {
        // Without its animation the overlay would stand (and swallow every
        // touch) for ever; the interstitial is asked for on the first frame instead.
        engine::log("LayerAdLoading: no animation in %s; the interstitial follows at once", kLayoutFile);
        // An action, unlike a direct call here, lets init return first, so showOver has set
        // endCallback and attached the overlay before the ad is asked for.
        runAction(Sequence::create({DelayTime::create(0), CallFunc::create([this] { EndOffAni(); })}));
    }
    return true;
}

void LayerAdLoading::EndOffAni()
{
    if (interstitialAsked_) return;
    interstitialAsked_ = true;
    RefPtr<LayerAdLoading> keep(this);
    ADsControl::getInstance()->setShowAdTime();
    QMAdSDK::showFullAd(2);
    if (timeline) timeline->clearLastFrameCallback();
    runAction(Sequence::create(
        {DelayTime::create(kRemoveDelaySeconds), CallFunc::create([this] { RemoveAdLoading(); })}));
}

void LayerAdLoading::RemoveAdLoading()
{
    if (removed_) return;
    removed_ = true;
    RefPtr<LayerAdLoading> keep(this);
    if (endCallback) {
        // Moved to a local before the call, the function stays alive while it runs even if it
        // changes endCallback, and whatever it captured is released at the end of this block.
        std::function<void()> callback = std::move(endCallback);
        endCallback = nullptr;
        callback();
    }
    BannerRule::refreshAfterInterstitial();
    ADsControl::getInstance()->setCloseAdTime();
    // The callback may already have detached the overlay.
    if (getParent()) removeFromParent();
}
