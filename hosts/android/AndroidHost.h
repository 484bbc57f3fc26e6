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

    // A call that breaks the library's contract (below) is refused without
    // touching the running game: the reason is logged, and also left in
    // *refusal, which the entry points turn into a Java exception.

    // Before the first surface: where the save file goes, and the folder that
    // holds res/. Refused when either is empty or the asset root holds no res/
    // folder (the game would run an empty scene). Ignored once launched.
    void setPaths(const std::string& writableDir, const std::string& assetRoot, std::string* refusal);

    // A new GL context is current on the calling thread, with a surface of
    // this many pixels; that thread is the GL thread from now on. The first
    // call launches the game. False when the renderer cannot start, when no
    // context is current or the folders were never set (the old renderer, if
    // any, is kept), or when refused: while another thread is in a frame.
    bool surfaceCreated(int width, int height, std::string* refusal);
    // The same context, a surface of another size. Refused off the GL thread.
    void surfaceResized(int width, int height, std::string* refusal);
    // One frame of `elapsedSeconds` (clamped; 0 or less means one frame
    // interval). False once the game has ended (the app should finish).
    // Refused (false) from any thread but the GL thread, and while another
    // call is already in a frame or a surface change.
    bool frame(double elapsedSeconds, std::string* refusal);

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
    // The frame and surface calls, one at a time: false (refused) when
    // another is under way, on any thread.
    bool enterGlCall(const char* call, std::string* refusal);
    void leaveGlCall();
    bool refuse(std::string* refusal, std::string reason);
    friend class GlCallScope;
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
    std::atomic<std::thread::id> inGlCall_{};
    std::atomic<bool> pathsSet_{false};
    std::mutex pendingMutex_;
    std::vector<std::function<void()>> pending_;
    uint64_t framesStepped_ = 0;
    std::atomic<bool> launched_{false};
    bool paused_ = false;
    bool musicPaused_ = false;
};

} // namespace diffcase::android
