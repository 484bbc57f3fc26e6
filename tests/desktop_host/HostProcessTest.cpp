// The built binary, run as the command line and scripts run it: its exit
// codes, its messages, how a signal ends it, and its memory over a long run.
#include "HostProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace diffcase::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kExitNotShown = 5;

class HostProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("diffcase-host-process-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> arguments(std::vector<std::string> extra) const
    {
        std::vector<std::string> args = {"--offscreen", "--simulate", "--ads",
                                         "never",       "--data-dir", (dir_ / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    // An asset root that is the generated one except for `broken`, which holds
    // the first half of the real file (empty: no file is broken).
    fs::path assetsWithBrokenFile(const std::string& broken) const
    {
        const fs::path root = dir_ / "assets";
        const fs::path source = fs::path(DIFFCASE_ASSET_ROOT) / "res";
        fs::create_directories(root / "res");
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path target = root / "res" / fs::relative(entry.path(), source);
            if (entry.is_directory()) fs::create_directories(target);
            else fs::create_symlink(entry.path(), target);
        }
        if (broken.empty()) return root;
        const fs::path file = root / "res" / broken;
        std::ifstream in(fs::read_symlink(file), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_GT(bytes.size(), 16u) << broken;
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        return root;
    }

    fs::path dir_;
};

TEST_F(HostProcessTest, ALevelThatDoesNotLoadIsAnErrorExitWithTheReason)
{
    struct Case {
        const char* what;
        const char* brokenFile; // null: an asset root with nothing in res/
        const char* reason;     // in the host's message
    };
    const Case cases[] = {
        {"broken level layout", "dfstory_0/Scene_Map_5.csb",
         "dfstory_0/Scene_Map_5.csb breaks the layout contract"},
        {"broken top bar", "Scene_FindDifferent_ui_top.csb",
         "Scene_FindDifferent_ui_top.csb breaks the layout contract"},
        {"no assets at all", nullptr, "dfstory_0/Scene_Map_5.csb breaks the layout contract"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "assets");
        fs::path root = dir_ / "assets";
        if (c.brokenFile) root = assetsWithBrokenFile(c.brokenFile);
        else fs::create_directories(root / "res");
        const fs::path shot = dir_ / "shot.png";
        HostProcess host(
            arguments({"--assets", root.string(), "--level", "5", "--screenshot", shot.string()}));
        ASSERT_TRUE(host.started());
        ASSERT_TRUE(host.waitForExit(HostProcess::in(120s)));
        EXPECT_EQ(host.exitCode(), kExitNotShown) << host.errorOutput();
        EXPECT_NE(host.errorOutput().find("diffcase: the level with map id 5 cannot be loaded ("),
                  std::string::npos)
            << host.errorOutput();
        EXPECT_NE(host.errorOutput().find(c.reason), std::string::npos) << host.errorOutput();
        EXPECT_FALSE(fs::exists(shot)) << "no picture of anything else is saved";
    }
}

TEST_F(HostProcessTest, AScriptForTheGameFailsWhenTheGameHasNothingToShow)
{
    fs::create_directories(dir_ / "empty" / "res");
    const fs::path script = dir_ / "find.script";
    std::ofstream(script) << "wait 5\nfind-all\nquit\n";
    HostProcess host(arguments({"--assets", (dir_ / "empty").string(), "--script", script.string()}));
    ASSERT_TRUE(host.waitForExit(HostProcess::in(120s)));
    EXPECT_EQ(host.exitCode(), kExitNotShown) << host.errorOutput();
    EXPECT_NE(
        host.errorOutput().find("diffcase: the game has nothing to show for the script " + script.string()),
        std::string::npos)
        << host.errorOutput();
}

TEST_F(HostProcessTest, TheLevelAskedForStillRunsFromTheGeneratedAssets)
{
    HostProcess host(
        arguments({"--assets", assetsWithBrokenFile("").string(), "--level", "5", "--frames", "3"}));
    ASSERT_TRUE(host.waitForExit(HostProcess::in(120s)));
    EXPECT_EQ(host.exitCode(), 0) << host.errorOutput();
    EXPECT_NE(host.errorOutput().find("LayerFind: map id 5 started"), std::string::npos)
        << host.errorOutput();
}

TEST_F(HostProcessTest, ALogoPictureThatCannotBeDecodedAheadIsReportedOnceByTheLaunch)
{
    // The logo's pictures are decoded while the window opens; a cut one is
    // left to the launch, which says so once and runs without the logo.
    HostProcess host(
        arguments({"--assets", assetsWithBrokenFile("ui/bg_night.png").string(), "--frames", "1"}));
    ASSERT_TRUE(host.waitForExit(HostProcess::in(120s)));
    EXPECT_EQ(host.exitCode(), 0) << host.errorOutput();
    const std::string& log = host.errorOutput();
    const std::string line = "texture: cannot decode \"res/ui/bg_night.png\"";
    const size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
    EXPECT_NE(log.find("AppDelegate: the logo screen cannot be made"), std::string::npos) << log;
}

TEST_F(HostProcessTest, TheSoundDeviceOpensAtTheFirstSoundNotBeforeTheFirstFrame)
{
    // SDL's disk driver makes its file when the device opens. The logo screen
    // preloads the common effects on its second frame.
    struct Case {
        const char* frames;
        bool opened;
    };
    for (const Case c : {Case{"1", false}, Case{"3", true}}) {
        const fs::path sound = dir_ / (std::string("sound-") + c.frames + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
        HostProcess host(arguments({"--frames", c.frames}));
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_TRUE(host.waitForExit(HostProcess::in(120s)));
        EXPECT_EQ(host.exitCode(), 0) << host.errorOutput();
        EXPECT_EQ(fs::exists(sound), c.opened) << c.frames << " frames\n" << host.errorOutput();
    }
}

TEST_F(HostProcessTest, SigtermDuringALongRunEndsItWithItsOwnExitCode)
{
    // No --frames: the run lasts until it is stopped.
    const fs::path shots = dir_ / "shots";
    HostProcess host(arguments(
        {"--level", "5", "--autoplay", "--screenshot-every", "30", "--screenshot-dir", shots.string()}));
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.waitUntil([&] { return fs::exists(shots / "frame-000060.png"); }, HostProcess::in(120s)))
        << host.errorOutput();
    ASSERT_EQ(kill(host.pid(), SIGTERM), 0);
    ASSERT_TRUE(host.waitForExit(HostProcess::in(60s))) << "still running after SIGTERM";
    EXPECT_EQ(host.exitCode(), 128 + SIGTERM) << host.errorOutput();
    EXPECT_NE(host.errorOutput().find("diffcase: stopped by signal 15"), std::string::npos)
        << host.errorOutput();
}

TEST_F(HostProcessTest, AnOutputNobodyReadsDoesNotEndTheRun)
{
    // As with the log piped to a program that has quit: every write fails.
    HostProcess host(arguments({"--screen", "90x160", "--draw-every", "30", "--level", "5", "--autoplay",
                                "--until-won", "5", "--frames", "3000"}),
                     HostProcess::Streams::BrokenPipe);
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.waitForExit(HostProcess::in(300s)));
    EXPECT_EQ(host.exitCode(), 0) << "-1: ended by a signal";
}

TEST_F(HostProcessTest, StartedWithoutStderrTheLogGoesIntoNoFileOfTheDataFolder)
{
    HostProcess host(arguments({"--screen", "90x160", "--draw-every", "30", "--level", "5", "--autoplay",
                                "--until-won", "5", "--frames", "3000"}),
                     HostProcess::Streams::NoStderr);
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.waitForExit(HostProcess::in(300s)));
    EXPECT_EQ(host.exitCode(), 0);
    bool sawSave = false;
    for (const auto& entry : fs::recursive_directory_iterator(dir_ / "data")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(bytes.find("LayerFind"), std::string::npos);
        EXPECT_EQ(bytes.find("map id"), std::string::npos);
        if (entry.path().filename() == "engine_find_rms_db") {
            sawSave = true;
            EXPECT_EQ(bytes.size(), 16041u);
        }
    }
    EXPECT_TRUE(sawSave) << "the win was not saved";
}

TEST_F(HostProcessTest, ATeardownThatNeverReturnsStillEndsTheProcessWithTheRunsCode)
{
    struct Case {
        const char* what;
        std::vector<std::string> extra;
        bool stop; // SIGTERM once the level runs
        int code;
    };
    const Case cases[] = {
        {"a run to its last frame", {"--frames", "20"}, false, 0},
        {"a run that ends before the level it waits for", {"--frames", "20", "--until-map", "7"}, false, 3},
        {"a run stopped by SIGTERM", {}, true, 128 + SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The context's teardown never returns, as with a GL driver whose thread is stuck.
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        setenv("LD_PRELOAD", DIFFCASE_STALLING_TEARDOWN, 1);
        setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
        setenv("DIFFCASE_SHUTDOWN_LIMIT_MS", "300", 1);
        std::vector<std::string> extra = {"--level", "5"};
        extra.insert(extra.end(), c.extra.begin(), c.extra.end());
        HostProcess host(arguments(extra));
        unsetenv("LD_PRELOAD");
        unsetenv("DIFFCASE_SHUTDOWN_LIMIT_MS");
        if (asan.empty()) unsetenv("ASAN_OPTIONS");
        else setenv("ASAN_OPTIONS", asan.c_str(), 1);
        ASSERT_TRUE(host.started());
        if (c.stop) {
            ASSERT_TRUE(host.waitForOutput("LayerFind: map id 5 started", HostProcess::in(120s)))
                << host.errorOutput();
            ASSERT_EQ(kill(host.pid(), SIGTERM), 0);
        }
        ASSERT_TRUE(host.waitForExit(HostProcess::in(120s))) << "still running: " << host.errorOutput();
        EXPECT_EQ(host.exitCode(), c.code) << host.errorOutput();
        EXPECT_NE(host.errorOutput().find("the shut-down did not end within 300 ms; exiting with " +
                                          std::to_string(c.code)),
                  std::string::npos)
            << host.errorOutput();
    }
}

TEST_F(HostProcessTest, MemoryStaysFlatOverALongFastRun)
{
    // Virtual time draws as fast as the machine allows: a host that does not
    // wait for the GL driver queues frames (about half a megabyte each on a
    // software driver) faster than they are drawn.
    HostProcess host(arguments({"--level", "5", "--autoplay", "--frames", "4000"}));
    ASSERT_TRUE(host.started());
    // The level is won a few hundred frames in (it has three differences).
    ASSERT_TRUE(host.waitForOutput("LayerFind: map id 5 won", HostProcess::in(300s))) << host.errorOutput();
    const long early = host.currentRssKb();
    ASSERT_GT(early, 0);
    ASSERT_TRUE(host.waitForExit(HostProcess::in(900s)));
    ASSERT_EQ(host.exitCode(), 0) << host.errorOutput();
    // Generous: the level's pictures are loaded by then; what is drawn after
    // it needs little more.
    EXPECT_LT(host.peakRssKb(), 2 * early + 100 * 1024) << "kB after the win: " << early;
}

} // namespace
} // namespace diffcase::test
