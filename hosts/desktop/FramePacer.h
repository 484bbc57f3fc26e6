#pragma once
// Keeps the GL driver at most one frame ahead of the host. A software driver
// (Mesa's llvmpipe) queues every swapped frame for its rasterizer threads and
// never blocks an offscreen swap, so a loop that does not wait piles up frames
// and the memory they hold, and later pays for them in one stall of seconds.
// After each swap the pacer puts a fence into the command stream; at the start
// of the next frame it waits for that fence. Where the EGL display offers no
// fence syncs it falls back to glFinish at the start of the next frame.
#include <functional>

namespace diffcase::host {

class FramePacer {
public:
    enum class Method { Fence, Finish };

    // Needs the window's GL context to be current.
    FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;
    ~FramePacer();

    Method method() const { return method_; }
    // Right after the buffer swap: marks the end of the frame just submitted.
    void frameSubmitted();
    // Before the next frame: waits until the frame submitted last is drawn.
    // The wait is cut short, returning false, once stopRequested() is true
    // (asked every 20 ms while the wait lasts).
    bool waitForPrevious(const std::function<bool()>& stopRequested);

private:
    void releaseFence();

    Method method_ = Method::Finish;
    void* display_ = nullptr; // EGLDisplay
    void* fence_ = nullptr;   // EGLSyncKHR of the last frame, if not yet waited for
    bool submitted_ = false;  // a frame was swapped since the last wait
};

} // namespace diffcase::host
