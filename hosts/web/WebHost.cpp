#include "hosts/web/WebHost.h"

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/GlesRenderer.h"
#include "game/ads/QMAdNatives.h"
#include "hosts/desktop/services/DesktopServices.h"
#include "hosts/web/platform/WebAudio.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace diffcase::web {

namespace {

using engine::Director;
using engine::Vec2;

constexpr double kFrameSeconds = 1.0 / 60;
// After a stall (a tab switch, a slow frame) the game does not race to catch up.
constexpr int kMaxStepsPerFrame = 4;

std::unique_ptr<engine::GlesRenderer> renderer;

// The player data folder lives in IndexedDB; the page loads it before main()
// (see page/diffcase.js) and this writes changes back. syncfs compares
// timestamps, so a turn with nothing changed writes nothing.
void persistPlayerData()
{
    EM_ASM({
        if (Module.diffcaseSyncing) {
            Module.diffcaseSyncAgain = true;
            return;
        }
        Module.diffcaseSyncing = true;
        FS.syncfs(
            false, function(error) {
                Module.diffcaseSyncing = false;
                if (error) console.log('data: cannot write the player data to IndexedDB: ' + error);
                else if (Module.onPlayerDataSaved) Module.onPlayerDataSaved();
                if (Module.diffcaseSyncAgain) {
                    Module.diffcaseSyncAgain = false;
                    Module._diffcase_persist();
                }
            });
    });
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

bool WebHost::animationFrame(double nowMs)
{
    tickClock(nowMs);
    auto* director = Director::getInstance();
    if (director->isEnded()) return false;
    const double interval =
        director->getAnimationInterval() > 0 ? director->getAnimationInterval() : kFrameSeconds;
    stepDebt_ += (nowMs - lastFrameMs_) / 1000.0;
    lastFrameMs_ = nowMs;
    if (stepDebt_ > kMaxStepsPerFrame * interval) stepDebt_ = kMaxStepsPerFrame * interval;
    if (background_ || !director->isAnimating()) {
        stepDebt_ = 0;
        return true;
    }
    // A display faster than 60 Hz draws the game every other frame or so: game time follows the clock.
    while (stepDebt_ + 1e-4 >= interval) {
        stepDebt_ -= interval;
        const double began = emscripten_get_now();
        director->step(float(interval));
        const double took = emscripten_get_now() - began;
        stepMsTotal_ += took;
        stepMsSinceReset_ += took;
        ++statFrames_;
        ++frames_;
    }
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
    if (view_ && !background_) view_->handleTouches(batch.phase, batch.ids, batch.pixels);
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

extern "C" EMSCRIPTEN_KEEPALIVE void diffcase_persist() { diffcase::web::persistPlayerData(); }
