// The whole game played by itself from a fresh data folder: the logo, the
// menu, and all 200 levels through their loading screens, stories, task cards,
// tutorial, clue popups, win screens, chapter passes, the rate dialog and the
// interstitials, until the win screen of the last level is left (its Next
// leads to the map). Drawn once a virtual second (--draw-every 60): the game
// runs every frame the same, the software GL driver draws a sixtieth of them.
// The save file read back must hold exactly what 200 wins pay; the host's
// memory lines must show no growth from the tenth level to the last.
#include "tests/desktop_road/HostRun.h"

#include "game/data/SaveLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define DIFFCASE_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIFFCASE_SOAK_UNDER_ASAN 1
#endif
#endif

namespace road {
namespace {

namespace fs = std::filesystem;
using namespace save_layout;

constexpr double kDeadlineSeconds = 1500;
constexpr int kLevels = 200;
constexpr int kCoinsPerWin = 25;
constexpr int kLives = 5;
// The heap at a level's start bounces by a level's pair of pictures (3 MB)
// with what the transition still holds, and a chapter's first level holds its
// story pictures: the bound allows that much over the first levels, while a
// cache that kept every level would be 1.5 GB over by the last.
constexpr long long kHeapSlackBytes = 4ll << 20;

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/diffcase-soak-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    RunResult play(std::vector<std::string> extra, int drawEvery = 60)
    {
        std::vector<std::string> args = {
            "--offscreen",  "--simulate",  "--draw-every", std::to_string(drawEvery),
            "--data-dir",   dir_.string(), "--until-won",  "199",
            "--log-memory", "--frames",    "20000000"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runHost(args, kDeadlineSeconds);
    }

    // Heap bytes at the start of each level, from the host's --log-memory lines.
    static std::map<int, long long> heapAtLevelStart(const std::string& output)
    {
        std::map<int, long long> heap;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            int mapId = -1;
            long long frames = 0, resident = 0, bytes = -1;
            if (std::sscanf(line.c_str(),
                            "host: map id %d starts after %lld frames: resident %lld KiB, heap %lld bytes",
                            &mapId, &frames, &resident, &bytes) == 4)
                heap[mapId] = bytes; // a retried level keeps its last start
        }
        return heap;
    }
    static int count(const std::string& output, const std::string& text)
    {
        int n = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
        return n;
    }

    void expectAllWonOnce(const SaveFile& save)
    {
        for (int id = 0; id < kLevels; ++id)
            ASSERT_EQ(save.word(kMapInfo + size_t(id) * 4), 2) << "map id " << id;
        for (int chapter = 0; chapter < kLevels / 10; ++chapter)
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(save.word(kMapClueInfo + (size_t(chapter) * 5 + size_t(k)) * 4), 1)
                    << "clue " << k + 1 << " of chapter " << chapter + 1;
    }

    fs::path dir_;
};

TEST_F(SoakTest, AllTwoHundredLevelsFromTheLogoWithoutGrowingMemory)
{
    RunResult r = play({"--autoplay"});
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);

    SaveFile save(dir_.string());
    ASSERT_TRUE(save.complete()) << save.size();
    expectAllWonOnce(save);
    EXPECT_EQ(save.word(kCurMapID), kLevels - 1) << "the last level stays the current one";
    EXPECT_EQ(save.word(kCurCoin), kLevels * kCoinsPerWin);
    EXPECT_EQ(save.word(kHpNum), kLives);
    // A chapter's tenth level opens the chapter pass, which leads to its win screen.
    EXPECT_EQ(count(r.output, "play overlay: win for map id "), kLevels - kLevels / 10);
    EXPECT_EQ(count(r.output, "play overlay: chapter pass for map id "), kLevels / 10);
    EXPECT_EQ(count(r.output, "play overlay: fail for map id "), 0);

    auto heap = heapAtLevelStart(r.output);
    ASSERT_EQ(heap.size(), size_t(kLevels)) << "a memory line for every level";
    auto highest = [&heap](int from, int to) {
        long long most = 0;
        for (int id = from; id <= to; ++id) most = std::max(most, heap[id]);
        return most;
    };
    EXPECT_LE(heap[199], highest(0, 9) + kHeapSlackBytes)
        << "the last level starts on " << heap[199] << " heap bytes, the first ten on up to "
        << highest(0, 9);
    EXPECT_LE(highest(100, 199), highest(0, 19) + kHeapSlackBytes)
        << "the second hundred levels start on up to " << highest(100, 199)
        << " heap bytes, the first twenty on up to " << highest(0, 19);
}

TEST_F(SoakTest, EveryFifthLevelFailedOnceIsRetriedOnRefilledLives)
{
#if DIFFCASE_SOAK_UNDER_ASAN
    GTEST_SKIP() << "the road of waits for refilled lives runs in the default build; the sanitizer build "
                    "plays the plain one";
#endif
    std::ostringstream ids;
    for (int id = 4; id < kLevels; id += 5) ids << (id > 4 ? "," : "") << id;
    // Drawn once every ten virtual seconds: the forty clocks run out over 80 virtual
    // minutes, and drawing, not the game, is what those frames cost.
    RunResult r = play({"--autoplay-fail", ids.str()}, 600);
    ASSERT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);

    SaveFile save(dir_.string());
    ASSERT_TRUE(save.complete()) << save.size();
    expectAllWonOnce(save);
    // Forty lives lost at one back per five minutes of play run the lives dry
    // now and then: the life shop then sells five for 1000 coins, which the
    // autoplay buys. Whatever is not spent so is what the wins paid.
    const int32_t coins = save.word(kCurCoin);
    EXPECT_GE(coins, 0);
    EXPECT_LE(coins, kLevels * kCoinsPerWin);
    EXPECT_EQ((kLevels * kCoinsPerWin - coins) % 1000, 0) << coins << " coins: only whole life packs spent";
    EXPECT_EQ(count(r.output, "play overlay: fail for map id "), kLevels / 5);
    EXPECT_EQ(count(r.output, "play overlay: win for map id "), kLevels - kLevels / 10);
    EXPECT_EQ(count(r.output, "play overlay: chapter pass for map id "), kLevels / 10);
    for (int id = 4; id < kLevels; id += 5)
        EXPECT_EQ(count(r.output, "play overlay: fail for map id " + std::to_string(id) + "\n"), 1) << id;
    // The last level was won on its retry: a life was there to retry with.
    EXPECT_GE(save.word(kHpNum), 1);
    EXPECT_LE(save.word(kHpNum), kLives);
}

} // namespace
} // namespace road
