/*
 * Brings up the renderer, view and game on a surface, steps the director once per frame and passes
 * input and lifecycle calls to the game. The order is setPaths(), then surfaceCreated(), then
 * frames. Surface and frame calls go through enterGlCall(), which admits one at a time. Touches,
 * the back key, pause and resume bypass that gate: they run at once on the GL thread or wait in
 * pending_, which frame() empties before it steps.
 */
#include "hosts/android/AndroidHost.h"

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <EGL/egl.h>
#include <algorithm>
#include <sys/stat.h>

namespace diffcase::android {

namespace {

using engine::Director;

// A frame longer than this (the app stalled, or a debugger stopped it) is
// stepped as this long, so that timers never leap ahead.
constexpr double kLongestFrameSeconds = 0.25;

} // namespace

AndroidHost& AndroidHost::instance()
{
    // Never destroyed: the clock thread runs until the process ends.
    static AndroidHost* host = new AndroidHost;
    return *host;
}

// Marks the host as inside a frame or surface call for the life of the scope.
class GlCallScope {
public:
    // Make one only after enterGlCall() returned true. The destructor clears the mark without
    // checking, so a scope made after a refusal would clear the mark of the call still under way.
    explicit GlCallScope(AndroidHost& host) : host_(host) {}
    ~GlCallScope() { host_.leaveGlCall(); }
    GlCallScope(const GlCallScope&) = delete;
    GlCallScope& operator=(const GlCallScope&) = delete;

private:
    AndroidHost& host_;
};

bool AndroidHost::refuse(std::string* refusal, std::string reason)
{
    // Logged first, because the next line may move the text away.
    engine::log("android: %s", reason.c_str());
    if (refusal) *refusal = std::move(reason);
    return false;
}

bool AndroidHost::enterGlCall(const char* call, std::string* refusal)
{
    std::thread::id inside{};
    // An empty id means that no call is inside. When the exchange fails it writes the holder's id
    // into `inside`, which tells a nested call on this thread from a clash with another one.
    if (inGlCall_.compare_exchange_strong(inside, std::this_thread::get_id())) return true;
    const char* where = inside == std::this_thread::get_id() ? "on the same thread" : "on another thread";
    return refuse(refusal, std::string(call) + " was called while a frame or surface call is under way " +
                               where + "; refused, the game goes on");
}

void AndroidHost::leaveGlCall() { inGlCall_ = std::thread::id(); }

void AndroidHost::setPaths(const std::string& writableDir, const std::string& assetRoot, std::string* refusal)
{
    if (launched_) {
        // Only logged: refusal stays empty, so Java gets no exception for this.
        engine::log("android: the folders are set before the first surface; the new ones are ignored");
        return;
    }
    if (writableDir.empty()) {
        refuse(refusal, "setPaths() without a writable folder; refused");
        return;
    }
    struct stat info {};
    const std::string res = assetRoot + "/res";
    if (assetRoot.empty() || ::stat(res.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        refuse(refusal, "setPaths(): the asset root \"" + assetRoot + "\" holds no res folder; refused");
        return;
    }
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(writableDir);
    files.setAssetRoot(assetRoot);
    // Set only after both folders were accepted, since the first surfaceCreated() launches on the
    // strength of this flag.
    pathsSet_ = true;
}

bool AndroidHost::onMainThread() const
{
    const std::thread::id owner = mainThread_.load();
    // Before the first surface there is no owner and any thread passes. Input and lifecycle work
    // then runs at once and returns early, because launched_ is still false.
    return owner == std::thread::id() || owner == std::this_thread::get_id();
}

bool AndroidHost::surfaceCreated(int width, int height, std::string* refusal)
{
    // Checks that need nothing of the host come first, so that a wrong call
    // never holds up the GL thread's frames.
    if (width <= 0 || height <= 0) {
        engine::log("android: a surface of %dx%d pixels cannot be drawn on", width, height);
        return false;
    }
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        engine::log(
            "android: surfaceCreated() on a thread with no current OpenGL ES context: nothing changes, "
            "the renderer in use is kept");
        return false;
    }
    if (!enterGlCall("surfaceCreated()", refusal)) return false;
    GlCallScope scope(*this);
    if (!launched_ && !pathsSet_) {
        engine::log("android: surfaceCreated() before setPaths() gave the folders: the game does not launch");
        return false;
    }
    // Built while the director still holds the old renderer, so a failed start leaves the running
    // game as it was.
    auto renderer = std::make_unique<engine::GlesRenderer>();
    if (!renderer->isReady()) {
        engine::log(
            "android: the OpenGL ES 2 renderer could not start on this context; the one in use is kept");
        return false;
    }
    // Claimed only once the new renderer works. A later surface on another thread moves the
    // ownership there, and queued work follows it.
    mainThread_ = std::this_thread::get_id();
    auto* director = Director::getInstance();
    // The old renderer's objects died with their context: it forgets them
    // rather than deleting names that mean nothing (or something else) here.
    director->setRenderer(nullptr);
    if (renderer_) renderer_->abandonContext();
    renderer_ = std::move(renderer);
    renderer_->setSurfaceSize(width, height);
    // The director gets a bare pointer and renderer_ keeps the ownership, which is why the
    // director was given null before the old renderer was replaced.
    director->setRenderer(renderer_.get());
    if (!launched_) {
        view_ = engine::View::create(AppDelegate::kWindowName, {float(width), float(height)});
        director->setView(view_.get());
        launch();
    } else {
        // The view outlives a lost context; the game is not launched again and only the size is
        // brought up to date.
        view_->setFrameSize({float(width), float(height)});
    }
    return true;
}

void AndroidHost::surfaceResized(int width, int height, std::string* refusal)
{
    if (launched_ && !onMainThread()) {
        refuse(refusal, "surfaceResized() from a thread that is not the GL thread (the one of the last "
                        "surfaceCreated()); refused, the game goes on");
        return;
    }
    if (!enterGlCall("surfaceResized()", refusal)) return;
    GlCallScope scope(*this);
    // A resize before the launch can be dropped, as the first surfaceCreated() brings its own
    // size.
    if (!launched_ || width <= 0 || height <= 0) return;
    view_->setFrameSize({float(width), float(height)});
    if (renderer_) renderer_->setSurfaceSize(width, height);
}

// Runs once, from the first surfaceCreated() that succeeds, when the director already has its
// renderer and view.
void AndroidHost::launch()
{
    launched_ = true;
    app_.initGLContextAttrs();
    app_.applicationDidFinishLaunching();
    engine::log("android: the game has launched on a %dx%d surface", int(view_->getFrameSize().width),
                int(view_->getFrameSize().height));
}

void AndroidHost::onMainThreadOrNextFrame(std::function<void()> work)
{
    if (onMainThread()) {
        work();
        return;
    }
    // Waiting work keeps the order in which it was posted.
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pending_.push_back(std::move(work));
}

void AndroidHost::runPending()
{
    // The queue is swapped out under the lock and run without it, so other threads can post
    // meanwhile; what they add waits for the next frame.
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        work.swap(pending_);
    }
    for (auto& w : work) w();
}

bool AndroidHost::frame(double elapsedSeconds, std::string* refusal)
{
    if (launched_ && !onMainThread())
        return refuse(refusal, "frame() from a thread that is not the GL thread (the one of the last "
                               "surfaceCreated()); refused, the game goes on");
    if (!enterGlCall("frame()", refusal)) return false;
    GlCallScope scope(*this);
    // True although nothing was stepped: false would tell the app that the game has ended.
    if (!launched_) return true;
    // Must come before the paused check below, or a waiting resume would never run and the game
    // would stay paused.
    runPending();
    auto* director = Director::getInstance();
    // The work just run, such as a back key, may have ended the game.
    if (director->isEnded()) return false;
    if (paused_ || !director->isAnimating()) return true;
    const double interval =
        director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60;
    // A frame of 0.02 s is stepped as it is, one of 3 s as 0.25 s, and 0 or less as one interval,
    // which is 1/60 s when the director has none set.
    const double dt = elapsedSeconds > 0 ? std::min(elapsedSeconds, kLongestFrameSeconds) : interval;
    director->step(float(dt));
    ++framesStepped_;
    return !director->isEnded();
}

void AndroidHost::touches(TouchKind kind, std::vector<int> ids, std::vector<engine::Vec2> pixels)
{
    if (ids.size() != pixels.size() || ids.empty()) return;
    // The lists move into the work itself, since it may run after this call has returned.
    onMainThreadOrNextFrame([this, kind, ids = std::move(ids), pixels = std::move(pixels)] {
        dispatchTouches(kind, ids, pixels);
    });
}

void AndroidHost::dispatchTouches(TouchKind kind, const std::vector<int>& ids,
                                  const std::vector<engine::Vec2>& pixels)
{
    // A finger that stays on the glass while the app goes away is cancelled
    // by the system; anything else that arrives then is dropped.
    if (!launched_ || (paused_ && kind != TouchKind::Cancelled)) return;
    switch (kind) {
    case TouchKind::Began: view_->handleTouchesBegin(ids, pixels); break;
    case TouchKind::Moved: view_->handleTouchesMove(ids, pixels); break;
    case TouchKind::Ended: view_->handleTouchesEnd(ids, pixels); break;
    case TouchKind::Cancelled: view_->handleTouchesCancel(ids, pixels); break;
    }
}

void AndroidHost::backKey()
{
    onMainThreadOrNextFrame([this] { dispatchBackKey(); });
}

void AndroidHost::dispatchBackKey()
{
    if (!launched_ || paused_) return;
    auto& events = Director::getInstance()->getEventDispatcher();
    // One back call stands for a whole key press, so the game gets the key down and then up.
    events.dispatchKey(engine::KeyCode::Back, true);
    events.dispatchKey(engine::KeyCode::Back, false);
}

void AndroidHost::pause()
{
    // paused_ and musicPaused_ are plain bools, so they are changed in work on the GL thread and
    // not by the caller.
    onMainThreadOrNextFrame([this] { enterBackground(); });
}

void AndroidHost::resume()
{
    onMainThreadOrNextFrame([this] { enterForeground(); });
}

void AndroidHost::enterBackground()
{
    // A second pause in a row must stop here: it would find the music already silent, record false
    // in musicPaused_, and the music would not come back on resume.
    if (!launched_ || paused_) return;
    paused_ = true;
    app_.applicationDidEnterBackground();
    // No music while the app is away.
    auto& audio = engine::Audio::get();
    // Remembered so that resuming does not start music that was not playing before.
    musicPaused_ = audio.isBackgroundMusicPlaying();
    if (musicPaused_) audio.pauseBackgroundMusic();
}

void AndroidHost::enterForeground()
{
    if (!launched_ || !paused_) return;
    paused_ = false;
    if (musicPaused_) engine::Audio::get().resumeBackgroundMusic();
    musicPaused_ = false;
    app_.applicationWillEnterForeground();
}

} // namespace diffcase::android
