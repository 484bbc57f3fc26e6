#include "hosts/web/WebHost.h"

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/GlesRenderer.h"
#include "game/ads/QMAdNatives.h"
#include "game/data/uiData.h"
#include "hosts/shared/services/DesktopServices.h"
#include "hosts/web/platform/WebAudio.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace diffcase::web {

namespace {

using engine::Director;
using engine::Vec2;

constexpr double kFrameSeconds = 1.0 / 60;
// Game time follows the page's clock: a slow frame takes as many steps as the
// time since the last one needs, up to a quarter of a second; a longer stall
// (a tab switch, a debugger) is not raced through.
constexpr double kMaxCatchUpSeconds = 0.25;

std::unique_ptr<engine::GlesRenderer> renderer;

// The player data folder lives in IndexedDB; the page reads it before main()
// and writes back what changed, if this tab holds the save (page/save-store.js).
void persistPlayerData()
{
    EM_ASM({
        if (Module.diffcaseSave) Module.diffcaseSave();
    });
}

// The chapter (res/dfstory_N) the game asked a file of since the last call
// that is not there yet, or -1; the page notes such lookups (page/page.js).
int takeNeededChapter()
{
    return EM_ASM_INT({
        var d = Module.diffcase;
        if (!d || !d.needed || !d.needed.length) return -1;
        var n = d.needed[0];
        d.needed = [];
        return n;
    });
}

void showChapterWait(int chapter)
{
    EM_ASM(
        {
            if (Module.diffcaseNeedChapter) Module.diffcaseNeedChapter($0);
        },
        chapter);
}

} // namespace

WebHost& WebHost::instance()
{
    static WebHost host;
    return host;
}

WebHost::WebHost() : mouse_([this](const host::TouchBatch& batch) { sendTouches(batch); }) {}

bool WebHost::start(ScreenSize screen)
{
    screen_ = screen;
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(kAssetRoot);
    files.setWritablePath(kDataDir);

    app_ = std::make_unique<AppDelegate>();
    app_->initGLContextAttrs();
    const engine::ContextAttributes wanted = engine::Application::getContextAttributes();

    emscripten_set_canvas_element_size("#canvas", screen.width, screen.height);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = wanted.depth > 0;
    attributes.stencil = wanted.stencil > 0;
    attributes.antialias = wanted.multisamplingCount > 0;
    attributes.premultipliedAlpha = false;
    // Kept so that the page (and its tests) can read the canvas after a frame.
    attributes.preserveDrawingBuffer = true;
    attributes.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::log("web: this browser gives no WebGL context");
        return false;
    }
    renderer = std::make_unique<engine::GlesRenderer>();
    if (!renderer->isReady()) {
        engine::log("web: the OpenGL ES 2 renderer could not start on WebGL");
        return false;
    }
    renderer->setSurfaceSize(screen.width, screen.height);
    engine::Audio::install(std::make_unique<WebAudio>());

    services::DesktopServicesOptions s;
    s.dataDir = kDataDir;
    s.ads = services::AdsMode::Available;
    s.rewardResult = &Java_com_qm_ad_QMAd_rewardResult;
    s.openAddress = [](const std::string& address) { engine::log("store: would open %s", address.c_str()); };
    services::registerDesktopServices(s);

    auto* director = Director::getInstance();
    view_ = engine::View::create(AppDelegate::kWindowName, {float(screen.width), float(screen.height)});
    director->setView(view_.get());
    director->setRenderer(renderer.get());
    // The page ticks the game's one-second clock itself: a browser without
    // shared memory has no second thread.
    AppDelegate::setStartsClockThread(false);
    app_->applicationDidFinishLaunching();

    lastFrameMs_ = clockStartMs_ = emscripten_get_now();
    engine::log("web: the game runs on a %dx%d canvas", screen.width, screen.height);
    return true;
}

void WebHost::tickClock(double nowMs)
{
    const uint64_t due = uint64_t((nowMs - clockStartMs_) / 1000.0);
    bool ticked = false;
    while (clockTicks_ < due) {
        ++clockTicks_;
        AppDelegate::clockTick();
        ticked = true;
    }
    if (ticked) saveDataSoon();
}

void WebHost::saveDataSoon() { persistPlayerData(); }

void WebHost::endOfGame()
{
    if (ended_) return;
    ended_ = true;
    engine::Audio::get().stopBackgroundMusic();
    persistPlayerData();
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

bool WebHost::animationFrame(double nowMs)
{
    tickClock(nowMs);
    auto* director = Director::getInstance();
    if (director->isEnded()) {
        endOfGame();
        return false;
    }
    const double interval =
        director->getAnimationInterval() > 0 ? director->getAnimationInterval() : kFrameSeconds;
    stepDebt_ += (nowMs - lastFrameMs_) / 1000.0;
    lastFrameMs_ = nowMs;
    if (stepDebt_ > kMaxCatchUpSeconds) stepDebt_ = kMaxCatchUpSeconds;
    if (background_ || !director->isAnimating()) {
        stepDebt_ = 0;
        return true;
    }
    // Every step the time needs, then one draw: the browser shows one picture a
    // frame, and a display faster than 60 Hz draws only when a step was taken.
    const double began = emscripten_get_now();
    int steps = 0;
    director->setRenderer(nullptr);
    while (stepDebt_ + 1e-4 >= interval && !director->isEnded()) {
        stepDebt_ -= interval;
        director->step(float(interval));
        gameSeconds_ += interval;
        ++steps;
    }
    director->setRenderer(renderer.get());
    steps_ += uint64_t(steps);
    if (steps == 0) return true;
    if (director->isEnded()) {
        endOfGame();
        return false;
    }
    director->drawScene();
    const double took = emscripten_get_now() - began;
    stepMsTotal_ += took;
    stepMsSinceReset_ += took;
    ++statFrames_;
    ++frames_;
    const int needed = takeNeededChapter();
    if (needed >= 0) showChapterWait(needed);
    return true;
}

Vec2 WebHost::cssToScreen(Vec2 css) const
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    if (cssWidth <= 0 || cssHeight <= 0) return css;
    return {float(css.x * screen_.width / cssWidth), float(css.y * screen_.height / cssHeight)};
}

Vec2 WebHost::designToCss(Vec2 design) const
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    Vec2 pixel = view_ ? view_->designToScreen(design) : design;
    return {float(pixel.x * cssWidth / screen_.width), float(pixel.y * cssHeight / screen_.height)};
}

void WebHost::sendTouches(const host::TouchBatch& batch)
{
    if (!view_ || background_ || ended_) return;
    takeNeededChapter(); // only what this press asks for counts
    view_->handleTouches(batch.phase, batch.ids, batch.pixels);
    if (batch.phase == engine::TouchPhase::Began) lastBegan_ = batch;
    const int needed = takeNeededChapter();
    if (needed < 0) return;
    // A button that leads into a chapter not there yet: the page shows its
    // progress, and the press is made again when it arrives.
    if (batch.phase == engine::TouchPhase::Ended) {
        waiting_.began = lastBegan_;
        waiting_.ended = batch;
        waiting_.scene = Director::getInstance()->getRunningScene();
        waiting_.set = true;
    }
    showChapterWait(needed);
}

void WebHost::chapterArrived()
{
    if (!waiting_.set || !view_) return;
    waiting_.set = false;
    auto* director = Director::getInstance();
    // Only on the screen where it was pressed, and not once the game moved on.
    if (background_ || ended_ || director->getRunningScene() != waiting_.scene || director->getNextScene())
        return;
    if (waiting_.began.ids.empty() || waiting_.ended.ids.empty()) return;
    view_->handleTouches(engine::TouchPhase::Began, waiting_.began.ids, waiting_.began.pixels);
    view_->handleTouches(engine::TouchPhase::Ended, waiting_.ended.ids, waiting_.ended.pixels);
}

void WebHost::backKey(bool down)
{
    if (background_) return;
    Director::getInstance()->getEventDispatcher().dispatchKey(engine::KeyCode::Back, down);
}

void WebHost::goToBackground()
{
    if (background_ || !app_) return;
    mouse_.cancelAll();
    background_ = true;
    app_->applicationDidEnterBackground();
    Director::getInstance()->stopAnimation();
    auto& audio = engine::Audio::get();
    musicPaused_ = audio.isBackgroundMusicPlaying();
    if (musicPaused_) audio.pauseBackgroundMusic();
    persistPlayerData(); // the page may be closed while hidden
}

void WebHost::comeBack()
{
    if (!background_ || !app_) return;
    // The seconds away count for the game's clock before it hears of the return.
    tickClock(emscripten_get_now());
    background_ = false;
    lastFrameMs_ = emscripten_get_now();
    stepDebt_ = 0;
    if (musicPaused_) engine::Audio::get().resumeBackgroundMusic();
    musicPaused_ = false;
    app_->applicationWillEnterForeground();
    Director::getInstance()->startAnimation();
}

} // namespace diffcase::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void diffcase_persist() { diffcase::web::persistPlayerData(); }

// The chapter of the level the player is at, so that the page fetches it first.
EMSCRIPTEN_KEEPALIVE int diffcase_current_chapter() { return int(uiData::curMapID / 10); }

EMSCRIPTEN_KEEPALIVE void diffcase_chapter_arrived(int)
{
    diffcase::web::WebHost::instance().chapterArrived();
}
}
