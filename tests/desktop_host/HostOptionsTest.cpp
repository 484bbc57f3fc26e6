// The command line of the desktop host.
#include "hosts/desktop/HostOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace diffcase::host {
namespace {

// All options go through one call, so a flag that takes no value, such as "--simulate", stands
// directly before the next option. A parser that took "--fps" as its value would fail the check on
// that field.
TEST(HostOptions, ReadsEveryOption)
{
    auto parsed = parseHostOptions({"--screen",
                                    "1080x2340",
                                    "--data-dir",
                                    "/tmp/d",
                                    "--assets",
                                    "/tmp/a",
                                    "--offscreen",
                                    "--frames",
                                    "90",
                                    "--screenshot",
                                    "s.png",
                                    "--screenshot-dir",
                                    "shots",
                                    "--screenshot-every",
                                    "30",
                                    "--demo",
                                    "--level",
                                    "12",
                                    "--script",
                                    "run.txt",
                                    "--simulate",
                                    "--fps",
                                    "--engine-demo",
                                    "--autoplay",
                                    "--ads",
                                    "failing",
                                    "--offline",
                                    "--autoplay-fail",
                                    "4,9,199",
                                    "--until-map",
                                    "10",
                                    "--no-servers",
                                    "--catalogue",
                                    "http://127.0.0.1:9/promo",
                                    "--leaderboard",
                                    "http://127.0.0.1:9000"});
    // Stops the test on a parse error, since the field checks below would then only add noise to
    // the one message that matters.
    ASSERT_EQ(parsed.error, "");
    const HostOptions& o = parsed.options;
    EXPECT_EQ(o.screen, (PixelSize{1080, 2340}));
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_TRUE(o.offscreen);
    EXPECT_EQ(o.frames, 90);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.screenshotEvery, 30);
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.level, 12);
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_TRUE(o.simulate);
    EXPECT_TRUE(o.fps);
    EXPECT_TRUE(o.engineDemo);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.ads, "failing");
    EXPECT_TRUE(o.offline);
    // The list is split at its commas and kept in the order given. 199 is accepted here while 200
    // is refused further down, so the two tests together pin the upper bound.
    EXPECT_EQ(o.autoplayFail, (std::vector<int>{4, 9, 199}));
    EXPECT_EQ(o.untilMap, 10);
    EXPECT_TRUE(o.noServers);
    EXPECT_EQ(o.catalogue, "http://127.0.0.1:9/promo/") << "a base address ends in a slash";
    // Unlike the catalogue address, this one is expected back exactly as typed, with no slash
    // added.
    EXPECT_EQ(o.leaderboard, "http://127.0.0.1:9000");
}

TEST(HostOptions, DefaultsAreAPhoneWindowThatRunsUntilClosed)
{
    auto parsed = parseHostOptions({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.screen, (PixelSize{720, 1280}));
    // Zero stands for no frame limit, so a run without "--frames" goes on until something else
    // ends it.
    EXPECT_EQ(parsed.options.frames, 0);
    EXPECT_FALSE(parsed.options.offscreen);
    // A screenshot folder alone takes a frame every second.
    EXPECT_EQ(parseHostOptions({"--screenshot-dir", "x"}).options.screenshotEvery, 60);
    // ... but not for the demo or a script, which take their own.
    EXPECT_EQ(parseHostOptions({"--demo", "--screenshot-dir", "x"}).options.screenshotEvery, 0);
    // Zero here means that no periodic pictures are taken, although a folder was given.
    EXPECT_EQ(parseHostOptions({"--script", "s", "--screenshot-dir", "x"}).options.screenshotEvery, 0);
}

TEST(HostOptions, RejectsBadInputWithAMessage)
{
    // The rows cover an option whose value is missing, a malformed value, a value out of range,
    // and options that don't go together. "--screenshot-every 5" fails for want of a folder, while
    // the row with 0 does name a folder, so there the number itself must be refused. Likewise the
    // catalogue address next to "--serve-catalogue" is well formed, and only the pair is wrong.
    const std::vector<std::vector<std::string>> bad = {
        {"--screen"},
        {"--screen", "720"},
        {"--screen", "720x"},
        {"--screen", "0x1280"},
        {"--screen", "7x1280"},
        {"--screen", "720x1280x"},
        {"--screen", "axb"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--frames"},
        {"--level", "200"},
        {"--level", "-1"},
        {"--screenshot"},
        {"--data-dir", ""},
        {"--what"},
        {"--screenshot-every", "5"},
        {"--screenshot-every", "0", "--screenshot-dir", "x"},
        {"--ads"},
        {"--ads", "sometimes"},
        {"--autoplay-fail"},
        {"--autoplay-fail", ""},
        {"--autoplay-fail", "4,"},
        {"--autoplay-fail", "4,,5"},
        {"--autoplay-fail", "200"},
        {"--until-map", "-1"},
        {"--until-map"},
        {"--catalogue"},
        {"--catalogue", "127.0.0.1:9/"},
        {"--catalogue", "file:///tmp/"},
        {"--catalogue", "http://127.0.0.1:9/", "--serve-catalogue"},
        {"--leaderboard"},
        {"--leaderboard", ""},
    };
    for (const auto& args : bad) {
        // Joins the row's arguments so that a failure shows which row was accepted; only a
        // non-empty error is required, not its wording.
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_NE(parseHostOptions(args).error, "") << line;
    }
}

TEST(HostOptions, DataFolderFollowsXdgThenHome)
{
    // The environment belongs to the whole process, so both variables are saved first and put back
    // at the end. The values are copied into strings because a later setenv may invalidate what
    // getenv returned; after that the pointers serve only to tell whether a variable was set.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    setenv("HOME", "/home/p", 1);
    // With both variables set, the XDG folder wins and the program's own folder is added straight
    // below it.
    EXPECT_EQ(defaultDataDir(), "/xdg/diffcase/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir(), "/home/p/.local/share/diffcase/");
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(defaultDataDir(), "/home/p/.local/share/diffcase/");
    // The saved string is empty both for an unset and for an empty variable, so the pointer
    // decides between setting it again and removing it. The checks above are EXPECTs, which don't
    // leave the test, so a failed one still reaches this restore.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
} // namespace diffcase::host
