#pragma once
// The browser host: the canvas as the phone's screen, the game's frames on the
// browser's animation frames, mouse, touch, wheel and keys as touches and the
// back key, the page hidden and shown as background and return, the player
// data folder in IndexedDB. See docs/web.md.
#include "engine/core/View.h"
#include "game/launch/AppDelegate.h"
#include "hosts/shared/TouchEmulator.h"

#include <memory>

namespace diffcase::web {

struct ScreenSize {
    int width = 720, height = 1280;
};

class WebHost {
public:
    // The player data folder, an IndexedDB mount.
    static constexpr const char* kDataDir = "/data";
    static constexpr const char* kAssetRoot = "/assets";

    static WebHost& instance();

    // Sets up the view, sound, services and the game; starts the frame loop.
    bool start(ScreenSize screen);

    // One animation frame of the browser at `nowMs`; false stops the loop.
    bool animationFrame(double nowMs);

    // Canvas CSS pixels (top-left origin) to screen pixels, and design space to CSS pixels.
    engine::Vec2 cssToScreen(engine::Vec2 css) const;
    engine::Vec2 designToCss(engine::Vec2 design) const;

    host::TouchEmulator& mouse() { return mouse_; }
    void sendTouches(const host::TouchBatch& batch);
    void backKey(bool down);
    void goToBackground();
    void comeBack();
    bool inBackground() const { return background_; }
    uint64_t framesDrawn() const { return frames_; }
    uint64_t stepsTaken() const { return steps_; }
    // Seconds of game time stepped, to compare with the page's time.
    double gameSeconds() const { return gameSeconds_; }
    // A chapter the game asked for has arrived: the press that needed it is made again.
    void chapterArrived();
    // Mean milliseconds of a frame's steps and its one draw over the frames so far.
    double meanStepMs() const { return frames_ ? stepMsTotal_ / double(frames_) : 0; }
    void resetStepStats()
    {
        stepMsSinceReset_ = 0;
        statFrames_ = 0;
    }
    double meanStepMsSinceReset() const { return statFrames_ ? stepMsSinceReset_ / double(statFrames_) : 0; }

private:
    WebHost();
    void tickClock(double nowMs);
    void saveDataSoon();
    void endOfGame();

    // The last press that asked for a chapter not there yet, made again once it arrives.
    struct WaitingPress {
        host::TouchBatch began{}, ended{};
        engine::Scene* scene = nullptr;
        bool set = false;
    };

    ScreenSize screen_;
    engine::RefPtr<engine::View> view_;
    std::unique_ptr<AppDelegate> app_;
    host::TouchEmulator mouse_;
    bool background_ = false;
    bool musicPaused_ = false;
    double lastFrameMs_ = 0;
    double stepDebt_ = 0;     // seconds of game time owed to the frame loop
    double clockStartMs_ = 0; // the game's one-second clock, on the page's time
    uint64_t clockTicks_ = 0;
    uint64_t frames_ = 0;
    uint64_t steps_ = 0;
    double gameSeconds_ = 0;
    bool ended_ = false;
    host::TouchBatch lastBegan_{};
    WaitingPress waiting_;
    double stepMsTotal_ = 0;
    double stepMsSinceReset_ = 0;
    uint64_t statFrames_ = 0;
};

} // namespace diffcase::web
