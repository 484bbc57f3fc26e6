#pragma once
// The desktop host: opens the window, installs the renderer, the view and the
// sound backend, launches the game (or the engine demo) and runs the frame
// loop at a fixed 60 steps a second, turning mouse, keyboard and window
// events into touches, the back key and background/foreground.
#include "engine/core/Application.h"
#include "engine/core/PictureReadAhead.h"
#include "engine/core/View.h"
#include "engine/platform/Clock.h"
#include "engine/render/GlesRenderer.h"
#include "game/launch/AppDelegate.h"
#include "hosts/desktop/Autoplay.h"
#include "hosts/desktop/FramePacer.h"
#include "hosts/desktop/FrameStats.h"
#include "hosts/desktop/HostOptions.h"
#include "hosts/desktop/InputScript.h"
#include "hosts/desktop/SdlWindow.h"
#include "hosts/shared/TouchEmulator.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

union SDL_Event;

namespace diffcase::host {

// Window coordinates to pixels of the emulated screen (top-left origin).
engine::Vec2 windowToScreen(engine::Vec2 windowPoint, PixelSize window, PixelSize screen);

class CatalogueServer;

class DesktopHost : private ScriptTarget {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost() override;

    // Sets everything up; false with a message on stderr when it cannot.
    bool start();
    // One turn of the loop: events, script, a frame, screenshots, swap.
    // False once the host should stop.
    bool runFrame();
    // start(), then frames until the end; the process exit code: 0, 1 when
    // it could not start, kExitNoWindow when no window could be opened on
    // the display, 3 when a script step or a screenshot failed,
    // kExitNotShown when the level asked for (or the game a script was
    // written for) cannot be shown, 128 + the signal's number when SIGTERM
    // or SIGINT stopped it.
    int run();
    // Called by run() with its exit code once the frames have ended, before
    // the shut-down (main arms the shut-down's watchdog with it).
    void setShutdownHook(std::function<void(int exitCode)> hook) { shutdownHook_ = std::move(hook); }
    static constexpr int kExitNoWindow = 4;
    static constexpr int kExitNotShown = 5;

    uint64_t framesDrawn() const { return frames_; }
    // True when the engine's demo scene was the first scene (no game screens yet, or --engine-demo).
    bool runsEngineDemo() const { return engineDemoRunning_; }
    const Autoplay* autoplay() const { return autoplay_.get(); }
    // Null once the host has finished.
    engine::GlesRenderer* renderer() const { return renderer_.get(); }
    int drawCallsLastFrame() const { return lastDrawCalls_; }
    const std::vector<std::string>& screenshotsWritten() const { return written_; }
    // Why the game could not be shown (empty when it was, or was not asked for).
    const std::string& launchError() const { return launchError_; }
    // The signal that stopped the run, or 0.
    int stoppedBySignal() const { return stoppedBySignal_; }
    // Problems met while running (a script step that could not be done, a
    // screenshot that could not be written).
    const std::vector<std::string>& problems() const { return problems_; }

private:
    void handleEvent(const SDL_Event& event);
    void sendTouches(const TouchBatch& batch);
    void goToBackground();
    void comeBack();
    void takeScreenshot(const std::string& path);
    std::string screenshotPath(const std::string& name) const;
    bool loadScript(const std::string& text, const std::string& file);
    void registerServices();
    void setUpCatalogue();
    AppDelegate::SceneFactory firstSceneFactory();
    bool launch();
    void finish();
    // The steps of runFrame, in order.
    // False when a stop signal came while the previous frame was still being drawn.
    bool waitForPreviousFrame();
    // SDL's events, the script's step and the autoplay's taps.
    void takeInput();
    // One step of the game; true when it was drawn (see --draw-every).
    bool stepGame(double interval);
    // --simulate: the clocks move by one frame interval.
    void advanceVirtualTime(double interval);
    // The game ended, or --until-map, --until-won or --frames was reached.
    void checkWhetherToStop();
    // In real time, waits until the next frame is due.
    void keepToTheInterval(double interval);
    void collectScriptProblems();
    engine::Node* levelPicture() const;
    // The loading screen of that map id is the running scene.
    bool goingIntoLevel(int mapId) const;
    // The win screen of that map id was on top and is gone now.
    bool leftWinScreenOf(int mapId);
    // --log-memory: a line on stderr each time a loading screen comes up.
    void logMemoryAtLevelStart();
    // A screen has been on top for a second: its memory logged, its frame written as a draw list.
    void screenSettled(const std::string& screen);

    // ScriptTarget
    void touches(engine::TouchPhase phase, const std::vector<int>& ids,
                 const std::vector<engine::Vec2>& design) override;
    void backKey() override;
    void enterBackground() override { goToBackground(); }
    void enterForeground() override { comeBack(); }
    void screenshot(const std::string& path) override;
    void quit() override { quit_ = true; }
    std::optional<engine::Vec2> widgetCentre(const std::string& name) override;
    std::vector<engine::Vec2> differenceCentres() override;
    std::vector<engine::Vec2> guidedTaps() override;

    // The code run() returns, after the shut-down hook has heard it.
    int shutDownWith(int exitCode);

    HostOptions options_;
    std::function<void(int)> shutdownHook_;
    engine::PictureReadAhead firstScreenPictures_; // joined, at the latest, when the host goes
    SdlWindow window_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    engine::RefPtr<engine::View> view_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<CatalogueServer> catalogueServer_;
    TouchEmulator mouse_;
    std::unique_ptr<ScriptPlayer> script_;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<engine::ManualClock> virtualClock_;
    std::unique_ptr<FramePacer> pacer_;
    FrameStats stats_;
    std::vector<std::string> pendingShots_;
    std::vector<std::string> written_;
    std::vector<std::string> problems_;
    std::string launchError_;
    int stoppedBySignal_ = 0;
    uint64_t frames_ = 0;
    double virtualStart_ = 0, virtualElapsed_ = 0;
    uint64_t virtualTicks_ = 0; // one-second ticks given to the game
    int lastDrawCalls_ = 0;
    bool engineDemoRunning_ = false;
    bool started_ = false;
    bool noWindow_ = false;
    bool quit_ = false;
    bool untilMapReached_ = false;
    bool background_ = false;
    bool musicPaused_ = false; // by going to the background
    bool finished_ = false;
    bool winScreenSeen_ = false;           // --until-won
    bool loadingShown_ = false;            // --log-memory
    bool sceneSwitched_ = false;           // the running scene changed in the last step
    std::string lastScreenOnTop_;          // --fps: the screen on top in the last frame drawn
    int framesOnTop_ = 0;                  // drawn frames the screen on top has been there
    std::set<std::string> settledScreens_; // --draw-lists, --log-memory: the screens seen settled
    double nextFrameAt_ = 0;
};

} // namespace diffcase::host
