#pragma once
// The phone host's native side: the game, the view and the GLES2 renderer,
// driven by the Java view through the entry points in JniEntryPoints.cpp.
//
// Threads: everything here runs on the thread that owns the GL context (the
// view's render thread), which is the engine's main thread. Input and
// lifecycle calls that arrive on another thread wait in the host's own queue
// until the start of the next frame (the director's queue would not do: it
// is not drained while the game is paused, so a resume would never arrive).
// Frames and surfaces must come on the GL thread.
//
// The GL context may be lost while the app is away: surfaceCreated() on a
// new context drops the old renderer's objects and builds new ones; textures
// are uploaded again the next time a quad uses them.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/View.h"
#include "engine/render/GlesRenderer.h"
#include "game/launch/AppDelegate.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace diffcase::android {

enum class TouchKind { Began, Moved, Ended, Cancelled };

class AndroidHost {
public:
    // The one host of the process. It lives until the process ends: the
    // game's clock thread keeps a pointer to the application object.
    static AndroidHost& instance();

    // Before the first surface: where the save file goes, and the folder that holds res/.
    void setPaths(const std::string& writableDir, const std::string& assetRoot);

    // A new GL context is current with a surface of this many pixels. The
    // first call launches the game. False when the renderer cannot start.
    bool surfaceCreated(int width, int height);
    // The same context, a surface of another size.
    void surfaceResized(int width, int height);
    // One frame of `elapsedSeconds` (clamped; 0 or less means one frame
    // interval). False once the game has ended (the app should finish).
    bool frame(double elapsedSeconds);

    // Pixels with the origin at the top-left of the surface.
    void touches(TouchKind kind, std::vector<int> ids, std::vector<engine::Vec2> pixels);
    void backKey();
    void pause();
    void resume();

    bool launched() const { return launched_; }
    bool paused() const { return paused_; }
    uint64_t framesStepped() const { return framesStepped_; }
    engine::View* view() const { return view_.get(); }

private:
    AndroidHost() = default;
    // True when the caller is on the GL thread (or nothing has claimed it yet).
    bool onMainThread() const;
    void launch();
    void dispatchTouches(TouchKind kind, const std::vector<int>& ids,
                         const std::vector<engine::Vec2>& pixels);
    void dispatchBackKey();
    void enterBackground();
    void enterForeground();
    // Runs now on the GL thread, or at the start of the next frame.
    void onMainThreadOrNextFrame(std::function<void()> work);
    void runPending();

    AppDelegate app_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    engine::RefPtr<engine::View> view_;
    std::atomic<std::thread::id> mainThread_{};
    std::mutex pendingMutex_;
    std::vector<std::function<void()>> pending_;
    uint64_t framesStepped_ = 0;
    bool launched_ = false;
    bool paused_ = false;
    bool musicPaused_ = false;
};

} // namespace diffcase::android
