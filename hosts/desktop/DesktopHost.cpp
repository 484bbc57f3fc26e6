/*
 * Runs the game in a desktop window or off-screen and turns SDL events, scripts and autoplay into
 * the touches and back keys a phone would send. run() calls start(), then runFrame() until it
 * returns false, then shuts down with an exit code. Each frame waits for the last one, takes
 * input, steps the director, decides whether to stop, and then takes screenshots and swaps if it
 * drew. Stop conditions set quit_, which ends the loop after the current frame is finished, while
 * a stop signal ends it before the frame begins. Failures during the run gather in problems_ and
 * decide the exit code.
 */
#include "hosts/desktop/DesktopHost.h"

#include "game/ads/PromotionSettings.h"
#include "game/leaderboard/LeaderBoard.h"
#include "hosts/desktop/CatalogueServer.h"

#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Events.h"
#include "engine/core/Texture.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/ads/QMAdNatives.h"
#include "game/app/MusicHelper.h"
#include "game/data/uiData.h"
#include "game/launch/AppDelegate.h"
#include "game/play/LayerTeach.h"
#include "game/play/PlayEntry.h"
#include "game/screens/LayerLoading.h"
#include "game/screens/LayerWin.h"
#include "hosts/desktop/DeferredAudio.h"
#include "hosts/desktop/DemoScene.h"
#include "hosts/desktop/MemoryUse.h"
#include "hosts/desktop/SdlMixerAudio.h"
#include "hosts/desktop/StopSignals.h"

// The desktop services are built by their own part; the host registers them
// as soon as they are in the tree.
#if __has_include("hosts/shared/services/DesktopServices.h")
#include "game/play/LevelNodes.h"
#include "hosts/shared/services/DesktopServices.h"
#define DIFFCASE_HOST_HAS_SERVICES 1
#endif

#include <SDL2/SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace diffcase::host {
namespace {

namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;

// Used when the director reports an animation interval of zero or less.
constexpr double kFrameSeconds = 1.0 / 60;
// At 60 drawn frames a second this is half a second. runFrame() compares the count with it for
// equality, so a screen settles once per stay on top.
constexpr int kSettledFrames = 30; // a screen on top this many drawn frames has finished opening (0.4 s)

// Real time even under --simulate, where engine::Clock is virtual: frame times and pacing must
// measure the machine, not the game.
double wallSeconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Tries the path built into the program, then one relative to the binary. If neither is a
// directory it still returns the built-in path, so the caller gets a path that may not exist.
std::string defaultAssetRoot()
{
    std::error_code ec;
    if (fs::is_directory(DIFFCASE_DEFAULT_ASSETS, ec)) return DIFFCASE_DEFAULT_ASSETS;
    // The binary is build/hosts/desktop/diffcase; the assets are build/assets.
    if (char* base = SDL_GetBasePath()) {
        // SDL's base path ends with a separator, so the relative part is appended directly. SDL
        // allocates the string, and the host has to free it once it is copied.
        std::string guess = std::string(base) + "../../assets";
        SDL_free(base);
        if (fs::is_directory(guess, ec)) return fs::weakly_canonical(guess, ec).string();
    }
    return DIFFCASE_DEFAULT_ASSETS;
}

// Seconds east of UTC at this moment, with daylight saving included: 7200 for UTC+2, negative west
// of Greenwich. The virtual clock keeps this one value for the whole run.
int localUtcOffsetSeconds()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return int(local.tm_gmtoff);
}

// The game's demo: a screenshot every second and a half for thirty seconds
// while the autoplay plays any level that is shown.
std::string gameDemoScript()
{
    // Twenty rounds of 90 frames make 1800 frames, or 30 seconds at 60 a second. The two-digit
    // number keeps the pictures in order when sorted by name, and the closing quit ends the run.
    std::string script;
    for (int i = 1; i <= 20; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "wait 90\nscreenshot demo-game-%02d.png\n", i);
        script += line;
    }
    return script + "quit\n";
}

// Depth-first search that returns the first match. An invisible node ends the search of its whole
// branch, so a visible child under a hidden parent is not found.
engine::Node* findVisibleNode(engine::Node* node, const std::string& name)
{
    if (!node || !node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (auto* found = findVisibleNode(child.get(), name)) return found;
    return nullptr;
}

// The last visible node of that name in drawing order: the one on top, so that
// a dialog's button wins over a same-named one of the screen below it.
engine::Node* findTopmostVisibleNode(engine::Node* node, const std::string& name)
{
    if (!node || !node->isVisible()) return nullptr;
    // The node itself is just the first candidate: children are visited in order and each later
    // match replaces the earlier one, so a match deeper down or in a later sibling wins.
    engine::Node* found = node->getName() == name ? node : nullptr;
    for (const auto& child : node->getChildren())
        if (engine::Node* inner = findTopmostVisibleNode(child.get(), name)) found = inner;
    return found;
}

} // namespace

// Scales each axis by itself from window units to screen pixels. With a 320x480 window and a
// 640x960 screen, (100, 200) becomes (200, 400). A window without a size returns the point
// unchanged, which avoids a division by zero.
Vec2 windowToScreen(Vec2 p, PixelSize window, PixelSize screen)
{
    if (window.width <= 0 || window.height <= 0) return p;
    return {p.x * float(screen.width) / float(window.width),
            p.y * float(screen.height) / float(window.height)};
}

// The mouse callback keeps a pointer to this host, so the host must stay at the same address while
// mouse_ can still send.
DesktopHost::DesktopHost(HostOptions options)
    : options_(std::move(options)), mouse_([this](const TouchBatch& batch) { sendTouches(batch); })
{
}

// Covers a host that is destroyed without run() having shut it down; after shutDownWith() the call
// does nothing.
DesktopHost::~DesktopHost() { finish(); }

// The order matters: paths before anything reads files, context attributes before the window, the
// window before the renderer, clock and services before the game launches. A false return has
// already printed its reason to stderr. Calling it again after started_ is set returns true at
// once.
bool DesktopHost::start()
{
    if (started_) return true;
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(options_.assetsDir.empty() ? defaultAssetRoot() : options_.assetsDir);
    files.setWritablePath(options_.dataDir.empty() ? defaultDataDir() : options_.dataDir);

    // The script is read and parsed before the window opens, so a missing file or a bad line ends
    // the run without a window appearing.
    std::string scriptText;
    if (!options_.script.empty()) {
        std::ifstream in(options_.script);
        if (!in) {
            std::fprintf(stderr, "diffcase: cannot read the script %s\n", options_.script.c_str());
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        scriptText = text.str();
    }
    if (!scriptText.empty() && !loadScript(scriptText, options_.script)) return false;

    // The game sets its GL context attributes here, and the window request below reads them back;
    // created after the window, they would come too late to shape its context.
    auto game = std::make_unique<AppDelegate>();
    game->initGLContextAttrs();
    app_ = std::move(game);

    // The game's first screen decodes its pictures while the GL driver loads;
    // they go to the texture cache before the launch sets the search paths.
    if (!options_.engineDemo && options_.level < 0)
        firstScreenPictures_.start(AppDelegate::firstScreenLayout());

    WindowRequest request;
    request.screen = options_.screen;
    request.offscreen = options_.offscreen;
    request.attributes = engine::Application::getContextAttributes();
    if (!window_.open(request)) {
        std::fprintf(stderr, "diffcase: %s\n", window_.error().c_str());
        // Lets run() return kExitNoWindow instead of the general failure code when a visible
        // window could not be opened.
        noWindow_ = !window_.isOffscreen();
        return false;
    }
    renderer_ = std::make_unique<engine::GlesRenderer>();
    if (!renderer_->isReady()) {
        std::fprintf(stderr, "diffcase: the OpenGL ES 2 renderer could not start\n");
        return false;
    }
    PixelSize drawable = window_.drawableSize();
    renderer_->setSurfaceSize(drawable.width, drawable.height);
    pacer_ = std::make_unique<FramePacer>();

    // The sound device opens at the first sound, after the first frame.
    engine::Audio::install(std::make_unique<DeferredAudio>(
        []() -> std::unique_ptr<engine::AudioEngine> { return SdlMixerAudio::open(); }));

    // Virtual time begins at the real moment and the local offset, then moves when
    // advanceVirtualTime() sets it. The source goes in before the services and the launch, so they
    // already read virtual time.
    if (options_.simulate) {
        virtualStart_ = engine::Clock::now();
        virtualClock_ = std::make_unique<engine::ManualClock>(virtualStart_, localUtcOffsetSeconds());
        engine::Clock::setSource(virtualClock_.get());
    }
    registerServices();
    setUpCatalogue();
    if (!options_.leaderboard.empty() && !oak::LeaderBoard::setURL(options_.leaderboard)) {
        std::fprintf(stderr,
                     "diffcase: --leaderboard %s is not https://host[:port] or a loopback http:// address\n",
                     options_.leaderboard.c_str());
        return false;
    }

    auto* director = Director::getInstance();
    view_ = engine::View::create("Diffcase", {float(options_.screen.width), float(options_.screen.height)});
    director->setView(view_.get());
    director->setRenderer(renderer_.get());
    // Set before launch(), because finish() does nothing on a host that has not started: a launch
    // that fails must still be torn down.
    started_ = true;
    firstScreenPictures_.finish();
    const bool launched = launch();
    // The first screen has taken what it shows; what is left, nothing shows.
    engine::TextureCache::shared().dropDecodedAhead();
    if (!launched) {
        std::fprintf(stderr, "diffcase: %s\n", launchError_.c_str());
        return false;
    }

    // Chosen after the launch because launch() itself can fall back to the engine demo and set
    // engineDemoRunning_. A script given by the user takes the place of both demo scripts.
    if (options_.demo && !script_ &&
        !loadScript(engineDemoRunning_ ? engineDemoScript() : gameDemoScript(), {}))
        return false;
    // The game demo needs autoplay as well, since its script does nothing but wait, take
    // screenshots and quit.
    if (options_.autoplay || (options_.demo && !engineDemoRunning_)) {
        autoplay_ = std::make_unique<Autoplay>();
        autoplay_->failFirstTryOf({options_.autoplayFail.begin(), options_.autoplayFail.end()});
    }
    // An exit screenshot needs an exit: with neither a frame limit nor a script, the run ends
    // after 60 frames.
    if (!options_.screenshot.empty() && options_.frames == 0 && !script_) options_.frames = 60;
    nextFrameAt_ = wallSeconds();
    return true;
}

// An empty file name means a built-in demo script and changes the error text. script_ is replaced
// after a successful parse, so a failed load leaves the earlier player as it was.
bool DesktopHost::loadScript(const std::string& text, const std::string& file)
{
    ParsedScript parsed = parseInputScript(text);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "diffcase: %s: %s\n", file.empty() ? "demo script" : file.c_str(),
                     parsed.error.c_str());
        return false;
    }
    script_ = std::make_unique<ScriptPlayer>(std::move(parsed.steps));
    return true;
}

// The first option that applies wins: offline, then the local catalogue server, then a given
// address, then no servers. With none of them the current settings are put back unchanged.
void DesktopHost::setUpCatalogue()
{
    PromotionSettings settings = PromotionSettings::current();
    // Clears the mirror along with setting the primary base, so that a run pointed at one
    // catalogue does not also use the mirror from the current settings.
    auto useOnly = [&settings](const std::string& base) {
        settings.primaryBase = base;
        settings.mirrorBase.clear();
    };
    if (options_.offline) {
        useOnly({});
    } else if (options_.serveCatalogue) {
        catalogueServer_ = std::make_unique<CatalogueServer>(engine::FileUtils::getInstance().getAssetRoot());
        // If the local server does not start, the current settings stay in force, unless
        // --no-servers style running was asked for, which clears both bases.
        if (catalogueServer_->start()) useOnly(catalogueServer_->base());
        else if (options_.noServers) useOnly({});
    } else if (!options_.catalogue.empty()) {
        useOnly(options_.catalogue);
    } else if (options_.noServers) {
        useOnly({});
    }
    PromotionSettings::set(settings);
}

void DesktopHost::registerServices()
{
#ifdef DIFFCASE_HOST_HAS_SERVICES
    services::DesktopServicesOptions s;
    s.dataDir = engine::FileUtils::getInstance().getWritablePath();
    // An ads option that does not parse counts as Available and does not stop the start.
    s.ads = services::parseAdsMode(options_.ads).value_or(services::AdsMode::Available);
    s.offline = options_.offline;
    s.rewardResult = &Java_com_qm_ad_QMAd_rewardResult;
    services::registerDesktopServices(s);
#else
    engine::log(
        "host: this build has no desktop ad and store services; the game's calls to them find nothing");
#endif
}

// The engine demo wins over a level number, and level 0 counts as a number since negative means
// none. An empty factory leaves the choice of scene to the game.
AppDelegate::SceneFactory DesktopHost::firstSceneFactory()
{
    // The flag is set when the factory runs, not when it is made, so engineDemoRunning_ is true
    // once the launch has really built the demo scene.
    auto demo = [this] {
        engineDemoRunning_ = true;
        return createDemoScene();
    };
    if (options_.engineDemo) return demo;
    if (options_.level >= 0) {
        // Straight into a level, after the start-up steps that would lead there.
        // A level that does not load leaves no scene: launch() reports it.
        int level = options_.level;
        // Holds the level by value, because the factory is called after this method has returned.
        // Music starts if the scene was made; a null scene goes back to the launch and is reported
        // by launch().
        return [level]() -> engine::RefPtr<engine::Scene> {
            uiData::getInstance();
            uiData::catchUpLifeRefill();
            MusicHelper::shared()->loadCOMMONEffect();
            auto scene = play_entry::createLevelScene(level);
            if (scene) MusicHelper::shared()->playMusic(MusicHelper::kGameMusic, true);
            return scene;
        };
    }
    return {}; // the game's own first scene
}

// Success means the engine demo is running or the first scene has at least one child. Otherwise a
// requested level or script sets launchError_, which run() turns into kExitNotShown, and any other
// run shows the engine demo.
bool DesktopHost::launch()
{
    AppDelegate::setFirstSceneFactory(firstSceneFactory());
    // Under virtual time the host ticks the game's clock itself (see runFrame).
    AppDelegate::setStartsClockThread(!options_.simulate);
    // The last line the game logs while it launches says why a scene could
    // not be made; the lines still go to stderr.
    std::string lastLogLine;
    // The sink refers to a local string, so it has to be removed before this method returns. The
    // factory and the clock-thread setting are put back too, as they are static and would outlast
    // this host.
    engine::setLogSink([&lastLogLine](std::string_view line) {
        lastLogLine = line;
        std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    });
    app_->applicationDidFinishLaunching();
    engine::setLogSink({});
    AppDelegate::setFirstSceneFactory({});
    AppDelegate::setStartsClockThread(true);

    auto* director = Director::getInstance();
    engine::Scene* first = director->getRunningScene();
    if (engineDemoRunning_ || (first && !first->getChildren().empty())) return true;
    // The game has nothing to show: a level asked for by number, or the game
    // a script was written for, is an error; otherwise (no screens, no level
    // that loads, as before the assets are generated) the demo takes the
    // empty scene's place before the first frame.
    const std::string reason = lastLogLine.empty() ? "" : " (" + lastLogLine + ")";
    // The level is tested before the script, so when both are given the message names the map id.
    if (options_.level >= 0) {
        launchError_ =
            "the level with map id " + std::to_string(options_.level) + " cannot be loaded" + reason;
        return false;
    }
    if (!options_.script.empty()) {
        launchError_ = "the game has nothing to show for the script " + options_.script + reason;
        return false;
    }
    engineDemoRunning_ = true;
    director->runWithScene(createDemoScene().get());
    return true;
}

// Runs once, from shutDownWith() or the destructor, and does nothing if start() failed before
// setting started_.
void DesktopHost::finish()
{
    if (finished_ || !started_) return;
    finished_ = true;
    if (options_.fps) std::fputs(stats_.summary().c_str(), stdout);
    // Before the director its replies are posted to goes, and long before the
    // TLS library is cleaned up at exit: a download may still be connecting.
    engine::HttpClient::getInstance().shutdown();
    // The director holds plain pointers to the view and the renderer, so it is reset while both
    // still exist; the renderer goes last.
    auto* director = Director::getInstance();
    director->reset();
    engine::Audio::get().end();
    // A silent engine takes the old one's place, so that a later call to Audio::get() still finds
    // an engine.
    engine::Audio::install(std::make_unique<engine::NullAudioEngine>());
    // The clock source is a plain pointer to virtualClock_, which is destroyed with the host.
    if (virtualClock_) engine::Clock::resetSource();
    pacer_.reset();
    renderer_.reset();
}

// The hook runs before the teardown, while the director, renderer and audio are still there. The
// exit code passes through unchanged.
int DesktopHost::shutDownWith(int exitCode)
{
    if (shutdownHook_) shutdownHook_(exitCode);
    finish();
    return exitCode;
}

// Exit codes: 0 for a clean run, 3 when problems were collected, 128 plus the signal number when
// stopped by one, and kExitNoWindow, kExitNotShown or 1 when start() fails.
int DesktopHost::run()
{
    if (!start()) return shutDownWith(noWindow_ ? kExitNoWindow : !launchError_.empty() ? kExitNotShown : 1);
    while (runFrame()) {
    }
    // Interrupt, signal 2, gives 130 by the usual shell convention. This path returns before the
    // checks below, so a stopped run is not also reported for missing its target map.
    if (stoppedBySignal_) {
        std::fprintf(stderr, "diffcase: stopped by signal %d after %llu frames\n", stoppedBySignal_,
                     static_cast<unsigned long long>(frames_));
        return shutDownWith(128 + stoppedBySignal_);
    }
    // Both targets share untilMapReached_, so when both are given, reaching either one ends the
    // run and satisfies the two checks.
    if (options_.untilMap >= 0 && !untilMapReached_)
        problems_.push_back("the run ended after " + std::to_string(frames_) +
                            " frames, before the game went into map id " + std::to_string(options_.untilMap));
    if (options_.untilWon >= 0 && !untilMapReached_)
        problems_.push_back("the run ended after " + std::to_string(frames_) +
                            " frames, before the game left the win screen of map id " +
                            std::to_string(options_.untilWon));
    for (const auto& p : problems_) std::fprintf(stderr, "diffcase: %s\n", p.c_str());
    if (options_.demo && !written_.empty()) {
        std::string where = fs::path(written_.front()).parent_path().string();
        std::printf("diffcase: %zu demo screenshots in %s/\n", written_.size(),
                    where.empty() ? "." : where.c_str());
    }
    return shutDownWith(problems_.empty() ? 0 : 3);
}

// Returns whether to go on. quit_ is tested at the end, so the frame that asked to quit is still
// drawn, photographed and swapped.
bool DesktopHost::runFrame()
{
    if (!started_ || finished_) return false;
    const double began = wallSeconds();
    if (!waitForPreviousFrame()) return false;
    takeInput();
    auto* director = Director::getInstance();
    // The frame interval the game asked for (1/60 s); the loop keeps to it.
    const double interval =
        director->getAnimationInterval() > 0 ? director->getAnimationInterval() : kFrameSeconds;
    bool drew = stepGame(interval);
    if (options_.logMemory) logMemoryAtLevelStart();
    if (virtualClock_) advanceVirtualTime(interval);
    checkWhetherToStop();
    // With --draw-every the last frame may have been stepped without drawing. It is drawn here
    // without another step, so the game does not move on before the exit screenshot.
    if (quit_ && !drew && !options_.screenshot.empty() && director->isAnimating()) {
        director->drawScene(); // the exit screenshot shows the last frame, drawn or not
        drew = true;
    }

    if (drew) {
        // Frame times leave out the screenshots, which are not part of a frame.
        const double drawn = wallSeconds();
        // Screenshots come before the swap, since the contents of the back buffer are not defined
        // after it. If nothing was drawn, the queue stays for a later frame.
        for (const auto& path : pendingShots_) takeScreenshot(path);
        pendingShots_.clear();
        if (options_.screenshotEvery > 0 && frames_ % uint64_t(options_.screenshotEvery) == 0) {
            char name[64];
            std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frames_));
            takeScreenshot((fs::path(options_.screenshotDir) / name).string());
        }
        if (quit_ && !options_.screenshot.empty()) takeScreenshot(options_.screenshot);
        const double swapStarted = wallSeconds();
        window_.swap();
        pacer_->frameSubmitted();
        lastDrawCalls_ = renderer_->drawCallsLastFrame();
        // A frame that replaced the scene or put a new screen on top built that
        // screen: it counts as a switch.
        std::string screen = screenOnTopName(director->getRunningScene());
        const bool switched = sceneSwitched_ || screen != lastScreenOnTop_;
        // Two spans are added: from the start to the end of drawing, and the swap. With 4 ms of
        // work, 40 ms of screenshots and a 1 ms swap, 5 ms is recorded.
        stats_.add((drawn - began + wallSeconds() - swapStarted) * 1000.0, lastDrawCalls_, screen, switched);
        // Starts at 1 because the frame that brought the screen up counts as its first. Frames
        // that were stepped but not drawn do not count.
        framesOnTop_ = switched ? 1 : framesOnTop_ + 1;
        if (framesOnTop_ == kSettledFrames) screenSettled(screen);
        lastScreenOnTop_ = std::move(screen);
    }

    // A simulated run does not sleep, so it goes as fast as the machine allows while the game
    // still sees regular intervals.
    if (!options_.simulate) keepToTheInterval(interval);
    collectScriptProblems();
    return !quit_;
}

// Returns false when a stop signal has come. The test goes into the wait, so that the wait can be
// given up, and is made again afterwards for a signal that came during it.
bool DesktopHost::waitForPreviousFrame()
{
    // The previous frame is drawn before this one starts (and is timed with it).
    auto stopRequested = [this] {
        stoppedBySignal_ = stopSignalReceived();
        return stoppedBySignal_ != 0;
    };
    return pacer_->waitForPrevious(stopRequested) && !stopRequested();
}

// Window events go first, then the script, then autoplay, all before the step, so the game sees
// their input in this same frame.
void DesktopHost::takeInput()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    if (script_) {
        script_->frame(*this);
        // In a demo the end of the script ends the run; otherwise the run goes on after the script
        // is done.
        if (script_->finished() && options_.demo) quit_ = true;
    }
    if (autoplay_ && !background_)
        autoplay_->frame(*this, levelPicture(), nextRouteStep(Director::getInstance()->getRunningScene()));
}

// Steps the game by one interval and tells whether it drew. While the director is not animating
// nothing is stepped and frames_ stands still, so that time does not count towards --frames.
bool DesktopHost::stepGame(double interval)
{
    auto* director = Director::getInstance();
    if (!director->isAnimating()) return false;
    // Under --draw-every the frames between are stepped without a renderer:
    // the game runs the same, only nothing is drawn or swapped.
    const uint64_t number = frames_ + 1;
    // Judged by the number this frame is about to get: with --draw-every 10, frames 10, 20 and 30
    // are drawn. A waiting or periodic screenshot forces a draw, as it needs a picture.
    const bool draws = options_.drawEvery <= 1 || number % uint64_t(options_.drawEvery) == 0 ||
                       !pendingShots_.empty() ||
                       (options_.screenshotEvery > 0 && number % uint64_t(options_.screenshotEvery) == 0);
    if (!draws) director->setRenderer(nullptr);
    // Kept to compare addresses after the step, which is how a scene replaced during it is
    // noticed.
    const engine::Scene* before = director->getRunningScene();
    director->step(float(interval));
    if (!draws) director->setRenderer(renderer_.get());
    ++frames_;
    sceneSwitched_ = director->getRunningScene() != before;
    return draws;
}

void DesktopHost::advanceVirtualTime(double interval)
{
    // Counted from the start, so that no rounding of the epoch piles up over hours.
    virtualElapsed_ += interval;
    // The clock is set before the ticks below, so clockTick() already reads the new time.
    virtualClock_->set(virtualStart_ + virtualElapsed_);
    // The game's one-second clock, on virtual time.
    while (virtualElapsed_ + 1e-9 >= double(virtualTicks_ + 1)) {
        ++virtualTicks_;
        AppDelegate::clockTick();
    }
}

// Runs after the step, when frames_ already includes the current frame: --frames 60 quits with the
// 60th frame.
void DesktopHost::checkWhetherToStop()
{
    if (Director::getInstance()->isEnded()) quit_ = true;
    if (options_.untilMap >= 0 && !untilMapReached_ && goingIntoLevel(options_.untilMap)) {
        untilMapReached_ = true;
        quit_ = true;
    }
    if (options_.untilWon >= 0 && !untilMapReached_ && leftWinScreenOf(options_.untilWon)) {
        untilMapReached_ = true;
        quit_ = true;
    }
    if (options_.frames > 0 && frames_ >= uint64_t(options_.frames)) quit_ = true;
}

// The target moves by whole intervals, so a late frame is made up by shorter sleeps. With a target
// of 10.0167 s and the time at 10.0100 s, it sleeps 6 ms, the fraction being cut off. More than a
// quarter of a second late, about 15 frames, the target restarts from now.
void DesktopHost::keepToTheInterval(double interval)
{
    nextFrameAt_ += interval;
    double now = wallSeconds();
    if (nextFrameAt_ > now) SDL_Delay(Uint32((nextFrameAt_ - now) * 1000));
    else if (now - nextFrameAt_ > 0.25) nextFrameAt_ = now; // fell far behind: do not race to catch up
}

// The player's list is read again every frame, so texts already in problems_ are skipped; the same
// problem occurring twice is reported once.
void DesktopHost::collectScriptProblems()
{
    if (!script_) return;
    for (const auto& p : script_->problems())
        if (std::find(problems_.begin(), problems_.end(), p) == problems_.end()) problems_.push_back(p);
}

// Turns window positions into screen pixels for mouse_, which answers with touch batches through
// sendTouches(). Mouse events that SDL makes from touches carry SDL_TOUCH_MOUSEID and are ignored.
void DesktopHost::handleEvent(const SDL_Event& e)
{
    auto toScreen = [this](int x, int y) {
        return windowToScreen({float(x), float(y)}, window_.windowSize(), options_.screen);
    };
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) goToBackground();
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED) comeBack();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT) mouse_.leftDown(toScreen(e.button.x, e.button.y));
        else if (e.button.button == SDL_BUTTON_RIGHT) mouse_.rightDown(toScreen(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT) mouse_.leftUp(toScreen(e.button.x, e.button.y));
        else if (e.button.button == SDL_BUTTON_RIGHT) mouse_.rightUp(toScreen(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) mouse_.motion(toScreen(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The position is asked for separately, as the fields used from the wheel event give the
        // movement and not the place.
        SDL_GetMouseState(&x, &y);
        // A flipped wheel reports the opposite sign, so it is turned back to give one meaning to a
        // notch whatever the system's scroll setting.
        float notches = float(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        mouse_.wheel(toScreen(x, y), notches);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key repeats its down event; dropping the repeats gives the game one press and one
        // release, as a phone's back key does.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
            e.key.keysym.sym == SDLK_AC_BACK)
            Director::getInstance()->getEventDispatcher().dispatchKey(engine::KeyCode::Back,
                                                                      e.type == SDL_KEYDOWN);
        break;
    default: break;
    }
}

// The shared way in for mouse, script and autoplay touches. Batches are dropped before the view
// exists and while the game is in the background.
void DesktopHost::sendTouches(const TouchBatch& batch)
{
    if (view_ && !background_) view_->handleTouches(batch.phase, batch.ids, batch.pixels);
}

// Takes design coordinates, as differenceCentres() and widgetCentre() supply, and converts them to
// the screen pixels that sendTouches() expects. The ids and points must match by index.
void DesktopHost::touches(engine::TouchPhase phase, const std::vector<int>& ids,
                          const std::vector<Vec2>& design)
{
    if (!view_) return;
    std::vector<Vec2> pixels;
    pixels.reserve(design.size());
    for (Vec2 p : design) pixels.push_back(view_->designToScreen(p));
    sendTouches({phase, ids, std::move(pixels)});
}

void DesktopHost::backKey()
{
    auto& events = Director::getInstance()->getEventDispatcher();
    events.dispatchKey(engine::KeyCode::Back, true);
    events.dispatchKey(engine::KeyCode::Back, false);
}

// A second call does nothing, so repeated minimise events do not overwrite musicPaused_.
void DesktopHost::goToBackground()
{
    if (background_) return;
    // Must come before background_ is set: sendTouches() drops batches in the background, and the
    // game would never hear that its open touches were cancelled.
    mouse_.cancelAll();
    background_ = true;
    if (app_) app_->applicationDidEnterBackground();
    Director::getInstance()->stopAnimation();
    // As a phone's platform layer does: no music while the app is away.
    auto& audio = engine::Audio::get();
    musicPaused_ = audio.isBackgroundMusicPlaying();
    if (musicPaused_) audio.pauseBackgroundMusic();
}

// Undoes goToBackground(), and resumes the music if it was playing then, so music that was already
// silent stays silent.
void DesktopHost::comeBack()
{
    if (!background_) return;
    background_ = false;
    if (musicPaused_) engine::Audio::get().resumeBackgroundMusic();
    musicPaused_ = false;
    if (app_) app_->applicationWillEnterForeground();
    Director::getInstance()->startAnimation();
}

// With the directory out, a.png becomes out/a.png. An absolute name is kept, and without a
// directory a relative one stays relative to the working directory.
std::string DesktopHost::screenshotPath(const std::string& name) const
{
    fs::path path(name);
    if (path.is_relative() && !options_.screenshotDir.empty()) path = fs::path(options_.screenshotDir) / path;
    return path.string();
}

// Queued, since input is taken before the frame is drawn. stepGame() sees the waiting entry and
// makes sure that frame is drawn.
void DesktopHost::screenshot(const std::string& name) { pendingShots_.push_back(screenshotPath(name)); }

void DesktopHost::takeScreenshot(const std::string& path)
{
    // The error from creating the folder is not looked at here: if the folder is missing, writing
    // the picture fails, and that goes into problems_ and leads to exit code 3.
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (renderer_->writeFramePng(path)) written_.push_back(path);
    else problems_.push_back("cannot write the screenshot " + path);
}

// True while the loading screen is a direct child of the running scene and the current map id
// matches; the id alone does not show that the level is being entered.
bool DesktopHost::goingIntoLevel(int mapId) const
{
    engine::Scene* running = Director::getInstance()->getRunningScene();
    if (!running || uiData::curMapID != mapId) return false;
    for (const auto& child : running->getChildren())
        if (dynamic_cast<LayerLoading*>(child.get())) return true;
    return false;
}

// Remembers between calls that the win screen was seen, so it has to be asked every frame. Before
// the screen appears it gives false, while it shows false, and on the first frame without it true.
bool DesktopHost::leftWinScreenOf(int mapId)
{
    // The win screen lies over the level, under the play scene's layer.
    std::function<bool(engine::Node*)> shows = [&](engine::Node* node) {
        if (!node) return false;
        if (auto* win = dynamic_cast<LayerWin*>(node); win && win->wonMapId == mapId) return true;
        for (const auto& child : node->getChildren())
            if (shows(child.get())) return true;
        return false;
    };
    const bool winShown = shows(Director::getInstance()->getRunningScene());
    if (winShown) winScreenSeen_ = true;
    return winScreenSeen_ && !winShown;
}

void DesktopHost::logMemoryAtLevelStart()
{
    engine::Scene* running = Director::getInstance()->getRunningScene();
    // Measured on the loading screen's second frame: the screens before it are
    // gone and the pictures nothing shows any more were let go on its first.
    bool loading = false;
    if (running)
        for (const auto& child : running->getChildren())
            if (auto* screen = dynamic_cast<LayerLoading*>(child.get()); screen && screen->frameCount >= 2)
                loading = true;
    // Reports on the change from not loading to loading, so one loading screen gives one line
    // however many frames it lasts. The next one reports again after a frame without it.
    if (loading && !loadingShown_) {
        MemoryUse use = currentMemoryUse();
        std::fprintf(stderr, "host: map id %d starts after %llu frames: resident %lld KiB, heap %lld bytes\n",
                     int(uiData::curMapID), static_cast<unsigned long long>(frames_), use.residentKiB,
                     use.heapBytes);
    }
    loadingShown_ = loading;
}

void DesktopHost::screenSettled(const std::string& screen)
{
    // The options are tested first, so names are remembered when there is something to report.
    // Each screen name is handled once in a run, even if the screen comes back later.
    if ((options_.drawLists.empty() && !options_.logMemory) || !settledScreens_.insert(screen).second) return;
    if (options_.logMemory) {
        MemoryUse use = currentMemoryUse();
        std::fprintf(stderr, "host: %s on top after %llu frames: resident %lld KiB, heap %lld bytes\n",
                     screen.c_str(), static_cast<unsigned long long>(frames_), use.residentKiB,
                     use.heapBytes);
    }
    if (options_.drawLists.empty()) return;
    // The frame drawn again into a recorder: drawing changes nothing in the scene.
    auto* director = Director::getInstance();
    engine::RecordingRenderer recorder;
    director->setRenderer(&recorder);
    director->drawScene();
    // The recorder is a local object, so the real renderer has to be back in the director before
    // this method returns.
    director->setRenderer(renderer_.get());
    std::string error;
    if (!engine::DrawList::write(recorder, (fs::path(options_.drawLists) / screen).string(), &error))
        problems_.push_back("the draw list of " + screen + " was not written: " + error);
}

// Null when no visible node has that name, which is how the callers know that no level is on show.
engine::Node* DesktopHost::levelPicture() const
{
    return findVisibleNode(Director::getInstance()->getRunningScene(), level_nodes::kUpperPicture);
}

std::vector<Vec2> DesktopHost::differenceCentres()
{
    std::vector<Vec2> centres;
    engine::Node* picture = levelPicture();
    if (!picture) return centres;
    // Areas are numbered from 1 and the search ends at the first missing number, so the numbering
    // must have no gaps: with 1, 2 and 4 present, two centres are returned.
    for (int n = 1;; ++n) {
        engine::Node* area = picture->getChildByName(level_nodes::kDifferenceAreas.name(n));
        if (!area) break;
        const engine::Size& s = area->getContentSize();
        centres.push_back(area->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    return centres;
}

// The middle of each touch rectangle the teaching layer currently lists; empty when it lists none.
std::vector<Vec2> DesktopHost::guidedTaps()
{
    std::vector<Vec2> points;
    for (const engine::Rect& hole : LayerTeach::vecTouchRects) points.push_back({hole.midX(), hole.midY()});
    return points;
}

// Half the content size is the middle in the node's own space, (100, 40) for a 200x80 button; the
// conversion then applies the node's place in the scene. Gives nothing if no visible node has the
// name.
std::optional<Vec2> DesktopHost::widgetCentre(const std::string& name)
{
    engine::Node* node = findTopmostVisibleNode(Director::getInstance()->getRunningScene(), name);
    if (!node) return std::nullopt;
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

} // namespace diffcase::host
