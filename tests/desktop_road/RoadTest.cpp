// From a fresh data folder the host plays by itself from the logo: main menu,
// loading, the first level with its story, task card and tutorial, win, next,
// ..., the chapter pass after the tenth level, and on into the next chapter.
// A second road fails a level, retries it, and later quits a level to the
// map. Each run's save file must hold exactly what the road produced.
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

constexpr double kDeadlineSeconds = 840; // a whole road on two loaded cores, with room to spare
constexpr int kCoinsPerWin = 25;

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/diffcase-road-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult run(std::vector<std::string> extra)
    {
        // Drawn every tenth frame: the game runs every frame as a player sees it,
        // the software GL driver draws a tenth of them.
        std::vector<std::string> args = {"--offscreen", "--simulate",  "--draw-every", "10",
                                         "--data-dir",  dir_.string(), "--frames",     "400000"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runHost(args, kDeadlineSeconds);
    }
    std::string script(const std::string& text) const
    {
        std::string path = (dir_ / "road.script").string();
        std::ofstream(path) << text;
        return path;
    }

    static int32_t mapState(const SaveFile& save, int mapId)
    {
        return save.word(kMapInfo + size_t(mapId) * 4);
    }
    static int32_t clueFlag(const SaveFile& save, int chapter, int k)
    {
        return save.word(kMapClueInfo + (size_t(chapter) * 5 + size_t(k)) * 4);
    }
    // Map ids below `wonBelow` won once, `wonBelow` open, the rest locked.
    static void expectMapsWonBelow(const SaveFile& save, int wonBelow)
    {
        for (int id = 0; id < 500; ++id) {
            int want = id < wonBelow ? 2 : id == wonBelow ? 1 : 0;
            ASSERT_EQ(mapState(save, id), want) << "map id " << id;
        }
    }

    fs::path dir_;
};

TEST_F(RoadTest, FromTheLogoThroughTheFirstChapterIntoTheSecond)
{
    RunResult r = run({"--autoplay", "--until-map", "10"});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    SaveFile save(dir_.string());
    ASSERT_TRUE(save.complete()) << save.size();
    expectMapsWonBelow(save, 10);
    EXPECT_EQ(save.word(kCurMapID), 10);
    EXPECT_EQ(save.word(kCurCoin), 10 * kCoinsPerWin);
    EXPECT_EQ(save.word(kHpNum), 5);
    EXPECT_EQ(save.byte(kFirstRate), 1) << "the fourth win offers the rating";
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(clueFlag(save, 0, k), 1) << "clue " << k + 1 << " of the first chapter";
        EXPECT_EQ(clueFlag(save, 1, k), 0) << "clue " << k + 1 << " of the second chapter";
    }
}

TEST_F(RoadTest, AFailedLevelIsRetriedAndALevelQuitToTheMapCostsALife)
{
    // The first try of map id 2 runs out: a life goes, the fail screen's retry
    // plays it again, and the road goes on to map id 4.
    RunResult first = run({"--autoplay-fail", "2", "--until-map", "4"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    {
        SaveFile save(dir_.string());
        ASSERT_TRUE(save.complete());
        expectMapsWonBelow(save, 4);
        EXPECT_EQ(save.word(kCurMapID), 4);
        EXPECT_EQ(save.word(kCurCoin), 4 * kCoinsPerWin);
        EXPECT_EQ(save.word(kHpNum), 4) << "one life lost, none refilled yet";
        EXPECT_GT(save.word(kOnLineSecond), 0);
        EXPECT_LE(save.word(kOnLineSecond), 300);
    }

    // Next launch: from the menu into map id 4, pause, quit to the map.
    const std::string steps = "wait 200\n"            // logo
                              "tap-widget Button_3\n" // play
                              "wait 300\n"            // loading, the level settles
                              "tap-widget Button_0\n" // the play scene's pause
                              "wait 60\n"
                              "tap-widget Button_1\n" // quit to the map
                              "wait 60\n"
                              "tap-widget Button_Exit\n"
                              "wait 60\n"
                              "quit\n";
    RunResult second = run({"--script", script(steps)});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    SaveFile save(dir_.string());
    ASSERT_TRUE(save.complete());
    expectMapsWonBelow(save, 4);
    EXPECT_EQ(save.word(kCurMapID), 4);
    EXPECT_EQ(save.word(kHpNum), 3) << "quitting a level costs a life";
    EXPECT_EQ(save.word(kCurCoin), 4 * kCoinsPerWin);
}

} // namespace
} // namespace road
