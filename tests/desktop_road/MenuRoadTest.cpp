// A new player's first visits to the menus, on the real host from a fresh data
// folder: the daily reward claimed, the settings and the rate dialog opened
// and closed, five coin videos watched in the coin shop, a level left from its
// pause (a life gone), and lives bought in the life shop with the coins won.
#include "tests/desktop_road/HostRun.h"

#include "game/data/SaveLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace road {
namespace {

namespace fs = std::filesystem;
using namespace save_layout;

TEST(MenuRoadTest, EveryDialogOpensAndClosesAndCoinsWonBuyLives)
{
    char pattern[] = "/tmp/diffcase-menus-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    auto play = [&dir](const std::string& steps) {
        const std::string scriptFile = (dir / "menus.script").string();
        std::ofstream(scriptFile) << steps;
        return runHost({"--offscreen", "--simulate", "--draw-every", "10", "--data-dir", dir.string(),
                        "--script", scriptFile, "--frames", "20000"},
                       600);
    };

    std::string steps = "wait 200\n"                           // logo, then the menu with the daily reward
                        "tap-widget Button_Lingqu\nwait 150\n" // claimed; the present shows
                        "tap-widget Button_Close\nwait 60\n"
                        "tap-widget Button_0\nwait 40\n"    // settings
                        "tap-widget Button_Rate\nwait 40\n" // the rate dialog over it
                        "tap-widget Button_0\nwait 30\n"    // not now
                        "tap-widget Button_Close\nwait 40\n"
                        "tap-widget Button_1\nwait 40\n";                               // coin shop
    for (int video = 0; video < 5; ++video) steps += "tap-widget Button_2\nwait 300\n"; // 200 coins each
    steps += "tap-widget Button_0\nwait 40\n"                                           // close the shop
             "tap-widget Button_3\nwait 800\n"   // play: loading, the first chapter's story
             "tap-widget Button_0\nwait 60\n"    // the task card's button
             "tap-widget Button_0\nwait 40\n"    // the pause
             "tap-widget Button_2\nwait 40\n"    // quit to the menu
             "tap-widget Button_Exit\nwait 60\n" // a life goes
             "tap-widget Button_2\nwait 40\n"    // the life shop, now that a life is missing
             "tap-widget Button_1\nwait 120\n"   // five lives for 1000 coins; the shop closes itself
             "quit\n";
    RunResult r = play(steps);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // 1000 coins were won with five videos and spent on lives: the purchase needs
    // both the coins and the life that leaving the level took.
    size_t watched = 0;
    for (size_t at = r.output.find("rewarded video 0 watched"); at != std::string::npos;
         at = r.output.find("rewarded video 0 watched", at + 1))
        ++watched;
    EXPECT_EQ(watched, 5u);
    SaveFile save(dir.string());
    ASSERT_TRUE(save.complete()) << save.size();
    EXPECT_EQ(save.word(kCurCoin), 0);
    EXPECT_EQ(save.word(kHpNum), 5);
    EXPECT_EQ(save.word(kLoginDays), 1) << "day 1 of the streak claimed";
    EXPECT_EQ(save.word(kMapInfo), 1) << "the first level is open, not won";
    EXPECT_EQ(save.word(kCurMapID), 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace road
