#pragma once
// Keeps the GL driver at most one frame ahead of the host. A software driver
// (Mesa's llvmpipe) queues every swapped frame for its rasterizer threads and
// never blocks an offscreen swap, so a loop that does not wait piles up frames
// and the memory they hold, and later pays for them in one stall of seconds.
// After each swap the pacer puts a fence into the command stream; at the start
// of the next frame it waits for that fence. Where the EGL display offers no
// fence syncs it falls back to glFinish at the start of the next frame.
//
// A fence is destroyed only once it has signalled and the frame after it has
// finished too: a driver may still be touching a fence just after it has
// woken the waiter (one did, broadcasting on a freed condition variable, and
// hung for good). A fence that never signals is never destroyed.
//
// No wait lasts for ever: a frame that the driver has not finished within
// the limit is logged and the host goes on without it.
#include "hosts/desktop/GpuSync.h"

#include <functional>
#include <memory>
#include <vector>

namespace diffcase::host {

class FramePacer {
public:
    enum class Method { Fence, Finish };
    // Seconds on a steady clock.
    using Clock = std::function<double()>;
    static constexpr double kLongestWaitSeconds = 10.0;

    // The fences of the window's GL context, which must be current.
    FramePacer();
    // For tests: a driver stand-in and a clock.
    FramePacer(std::unique_ptr<GpuSync> sync, Clock clock, double longestWaitSeconds = kLongestWaitSeconds);
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;
    ~FramePacer();

    Method method() const { return method_; }
    // Right after the buffer swap: marks the end of the frame just submitted.
    void frameSubmitted();
    // Before the next frame: waits until the frame submitted last is drawn,
    // or the limit has passed (logged). The wait is cut short, returning
    // false, once stopRequested() is true (asked every 20 ms while it lasts).
    bool waitForPrevious(const std::function<bool()>& stopRequested);

    // Frames that the driver had not finished within the limit.
    int framesGivenUp() const { return framesGivenUp_; }
    // Fences kept because they have not signalled yet (given up on), or
    // signalled with no later frame finished since.
    size_t fencesKept() const { return givenUp_.size() + signalled_.size(); }

private:
    // The frame's fence has signalled: the ones that signalled before it go.
    void signalledNow(GpuSync::Fence fence);
    // Fences given up on that have signalled since.
    void collectGivenUp();

    std::unique_ptr<GpuSync> sync_;
    Clock clock_;
    double longestWait_ = kLongestWaitSeconds;
    Method method_ = Method::Finish;
    GpuSync::Fence pending_ = nullptr;      // the last frame's, not yet waited for
    std::vector<GpuSync::Fence> signalled_; // signalled, kept until a later one has
    std::vector<GpuSync::Fence> givenUp_;   // not signalled within the limit
    bool submitted_ = false;                // a frame was swapped since the last wait
    int framesGivenUp_ = 0;
};

} // namespace diffcase::host
