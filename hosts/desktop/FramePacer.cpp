#include "hosts/desktop/FramePacer.h"

#include "engine/platform/Log.h"

#include <chrono>

namespace diffcase::host {
namespace {

// How long one wait lasts before the stop request is looked at again.
constexpr int64_t kWaitSliceNs = 20'000'000;

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

FramePacer::FramePacer() : FramePacer(currentGpuSync(), steadySeconds) {}

FramePacer::FramePacer(std::unique_ptr<GpuSync> sync, Clock clock, double longestWaitSeconds)
    : sync_(std::move(sync)), clock_(std::move(clock)), longestWait_(longestWaitSeconds)
{
    method_ = sync_->hasFences() ? Method::Fence : Method::Finish;
}

FramePacer::~FramePacer()
{
    // The newest signalled fence and any that never signalled stay with the
    // driver, which frees them with the display.
    if (signalled_.size() > 1)
        for (size_t i = 0; i + 1 < signalled_.size(); ++i) sync_->destroy(signalled_[i]);
}

void FramePacer::signalledNow(GpuSync::Fence fence)
{
    for (GpuSync::Fence older : signalled_) sync_->destroy(older);
    signalled_.assign(1, fence);
}

void FramePacer::collectGivenUp()
{
    std::erase_if(givenUp_, [this](GpuSync::Fence fence) {
        if (sync_->wait(fence, 0) != GpuSync::WaitResult::Signalled) return false;
        signalled_.push_back(fence); // goes once a later frame has signalled
        return true;
    });
}

void FramePacer::frameSubmitted()
{
    submitted_ = true;
    if (method_ != Method::Fence) return;
    // Not waited for (two swaps in a row): never destroyed unsignalled.
    if (pending_) givenUp_.push_back(pending_);
    pending_ = sync_->createFence();
}

bool FramePacer::waitForPrevious(const std::function<bool()>& stopRequested)
{
    if (!submitted_) return true;
    submitted_ = false;
    if (method_ == Method::Finish || !pending_) {
        // Also the fallback for a fence that could not be made.
        sync_->finish();
        return true;
    }
    const double started = clock_();
    for (;;) {
        const GpuSync::WaitResult result = sync_->wait(pending_, kWaitSliceNs);
        if (result == GpuSync::WaitResult::Signalled) {
            signalledNow(pending_);
            break;
        }
        if (result == GpuSync::WaitResult::Failed) {
            // A fence the driver cannot wait on: left alone (never destroyed
            // unsignalled), and glFinish paces the frames from now on.
            engine::log("host: the GL driver cannot wait on a frame's fence; pacing with glFinish instead");
            method_ = Method::Finish;
            break;
        }
        if (stopRequested()) {
            submitted_ = true; // still to be waited for
            return false;
        }
        const double waited = clock_() - started;
        if (waited >= longestWait_) {
            ++framesGivenUp_;
            engine::log("host: the GL driver has not finished the previous frame after %.1f s; going on "
                        "without it (%d frames so far)",
                        waited, framesGivenUp_);
            givenUp_.push_back(pending_);
            break;
        }
    }
    pending_ = nullptr;
    if (!givenUp_.empty()) collectGivenUp();
    return true;
}

} // namespace diffcase::host
