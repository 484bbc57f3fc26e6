#pragma once
// The game's application object. The host creates one, calls
// initGLContextAttrs() before it makes the view, applicationDidFinishLaunching()
// once, and reports going to the background and coming back.
//
// Launch: read the screen size, make a view if the host has none, 60 frames a
// second, choose the design resolution, start the clock thread, add the
// search path "res", create the promotion catalogue, run the first scene.
#include "engine/core/Application.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
public:
    static constexpr const char* kWindowName = "Diffcase";

    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Starts the detached clock thread. The launch calls it once a process.
    void CreateTimeThread();
    // The clock thread's body: once a second, clockTick(), for ever.
    void TimeThread();
    // One second of the clock thread: the day counters' step, the life
    // countdown (saturating at 0), the background counter, and, while another
    // copy of the game holds the data folder, a check on the main thread
    // (FolderInUseNotice).
    static void clockTick();

    // The return interstitial: the banner is hidden (from the second day of
    // play on), the lead-in overlay runs over the running scene and asks for
    // the interstitial, and its end brings the banner back (showHomeFullAdEnd).
    void showWinFullAdPreAni();
    // Static: the overlay may end after whatever object started it.
    static void showHomeFullAdEnd();

    // The scene that the launch runs first; by default the logo screen (until
    // the logo exists, the current level after the logo's start-up steps). The
    // desktop host may give another,
    // for example a level to start in. An empty function restores the default.
    using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;
    static void setFirstSceneFactory(SceneFactory factory);
    // Tests turn the clock thread off and call clockTick() themselves.
    static void setStartsClockThread(bool starts);
    // The layout of the default first scene, named from the asset root (the
    // launch has not set the search paths yet): a host may decode its
    // pictures while it opens the window.
    static std::string firstScreenLayout();
};
