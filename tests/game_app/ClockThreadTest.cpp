// The clock thread's counters shared with the main thread without a lock.
// Meant to run under ThreadSanitizer too: a data race there fails the run.
#include "AppTestSupport.h"

#include "game/data/uiDataTime.h"
#include "game/data/uiRms.h"

#include "engine/core/Scene.h"

#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using ClockThreadTest = AppTest;

TEST_F(ClockThreadTest, TicksOnAnotherThreadLoseNoCountAndNeverGoNegative)
{
    constexpr int kTicks = 20000;
    uiData::timeBackGround = 0;
    const int32_t played = uiDataTime::onPlaySecond;

    std::thread clock([] {
        for (int i = 0; i < kTicks; ++i) AppDelegate::clockTick();
    });
    // Meanwhile the main thread restarts the countdowns and reads them, as the
    // refill step and the screens do.
    int32_t lowest = 0;
    for (int i = 0; i < kTicks; ++i) {
        if (i % 7 == 0) uiData::onLineSecond = uiData::kLifeRefillSeconds;
        if (i % 11 == 0) uiDataTime::onLineAccSecond = 86400;
        lowest = std::min({lowest, uiData::onLineSecond.load(), uiDataTime::onLineSecond.load(),
                           uiDataTime::onLineAccSecond.load(), uiDataTime::onLineDragonSecond.load()});
    }
    clock.join();

    EXPECT_EQ(uiData::timeBackGround, kTicks);
    EXPECT_EQ(uiDataTime::onPlaySecond, played + kTicks);
    EXPECT_GE(lowest, 0);
    EXPECT_GE(uiData::onLineSecond, 0);
    EXPECT_LE(uiData::onLineSecond, uiData::kLifeRefillSeconds);
}

TEST_F(ClockThreadTest, SavingWhileTheClockTicksWritesWholeValues)
{
    std::atomic<bool> stop{false};
    std::thread clock([&] {
        while (!stop) AppDelegate::clockTick();
    });
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(uiRms::writeRMS());
    stop = true;
    clock.join();
}

// The real detached thread, once a second. It never ends, so each one runs in
// a child process of its own, which the test waits for.
pid_t startChildWithClockThread(bool throughLaunch)
{
    pid_t child = fork();
    if (child != 0) return child;
    uiData::onLineSecond = 300;
    uiData::timeBackGround = 0;
    uiDataTime::onLineSecond = 3600;
    const int32_t played = uiDataTime::onPlaySecond;
    AppDelegate app;
    const auto start = std::chrono::steady_clock::now();
    if (throughLaunch) {
        AppDelegate::setStartsClockThread(true);
        AppDelegate::setFirstSceneFactory([] { return engine::Scene::create(); });
        app.applicationDidFinishLaunching();
        app.applicationDidFinishLaunching(); // reported twice: still one thread
    } else {
        app.CreateTimeThread();
    }
    // Three seconds of the clock, waited for by condition rather than by time.
    const auto deadline = start + std::chrono::seconds(60);
    while (uiData::timeBackGround.load() < 3 && std::chrono::steady_clock::now() < deadline) ::usleep(10000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int32_t ticks = uiData::timeBackGround.load();
    const bool consistent = ticks >= 3 && uiData::onLineSecond.load() <= 300 - 3 &&
                            uiDataTime::onLineSecond.load() <= 3600 - 3 &&
                            uiDataTime::onPlaySecond.load() >= played + 3;
    // One thread needs at least three seconds for three ticks; two would need about one and a half.
    ::_exit(!consistent ? 1 : seconds < 2.5 ? 2 : 0);
}

TEST_F(ClockThreadTest, TheLaunchAndCreateTimeThreadEachStartOneThreadThatTicksOnceASecond)
{
    const pid_t launched = startChildWithClockThread(true);
    const pid_t created = startChildWithClockThread(false);
    ASSERT_GE(launched, 0);
    ASSERT_GE(created, 0);
    for (pid_t child : {launched, created}) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << (child == launched ? "the launch's thread" : "CreateTimeThread")
                                          << (WEXITSTATUS(status) == 2 ? ": ticks came too fast" : "");
    }
}

} // namespace
