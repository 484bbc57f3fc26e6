#pragma once
// The GL driver's fences as the frame pacer uses them, behind a small
// interface so that a driver that never finishes can be stood in for.
#include <cstdint>
#include <memory>

namespace diffcase::host {

class GpuSync {
public:
    using Fence = void*;
    enum class WaitResult { Signalled, TimedOut, Failed };

    virtual ~GpuSync() = default;
    // False where the driver offers no fences: createFence() always gives null.
    virtual bool hasFences() const = 0;
    // A fence after every command given so far; null when none could be made.
    virtual Fence createFence() = 0;
    // Waits at most `nanoseconds` for the fence, flushing the commands first.
    virtual WaitResult wait(Fence fence, int64_t nanoseconds) = 0;
    virtual void destroy(Fence fence) = 0;
    // Waits for every command given so far, without a limit.
    virtual void finish() = 0;
};

// The fence syncs of the current EGL context, or glFinish alone where the
// display has none.
std::unique_ptr<GpuSync> currentGpuSync();

} // namespace diffcase::host
