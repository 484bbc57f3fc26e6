// The host killed (SIGKILL) at random moments while it plays by itself: it
// wins levels, fails them and buys lives for coins in the life shop. After
// every kill the save file is absent or whole, and what it holds is a state
// the game could have reached from where that data folder started, never
// behind what an earlier kill found. Each data folder is played on from its
// own save after each kill, as a player whose phone died would go on.
//
// DIFFCASE_KILL_COUNT sets the number of kills (the default fits in about two
// minutes on two cores); DIFFCASE_KILL_SEED picks other moments and
// DIFFCASE_KILL_WORKERS runs more hosts at once (two by default).
#include "tests/desktop_road/HostRun.h"

#include "game/data/SaveLayout.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace road {
namespace {

namespace fs = std::filesystem;
using namespace save_layout;

constexpr int kDefaultKills = 70;
constexpr int kCoinsPerWin = 25;
constexpr int kLivesPrice = 1000;
constexpr int kMaxLives = 5;
constexpr int kLevels = 200;
// A small screen: the game's work is the same, the software renderer's is not.
const char* const kScreen = "36x64";
// Every so many kills a data folder starts again from its first state.
constexpr int kKillsPerChain = 25;

int envInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// How a data folder starts: without a save (a new player), or with a save of
// many coins and one life whose every level is failed once before it is won,
// so that the life shop sells lives again and again.
// Kill moments are drawn up to longestRun seconds after the start: long
// enough that a run gets through the logo and the menu and wins a level (after
// failing it, for the shopper) now and then.
struct Start {
    bool withSave = false;
    int32_t coins = 0;
    int32_t lives = kMaxLives;
    double longestRun = 4.0; // the shopper's grows to 1.5 times its first, whole run
};

std::string failEveryLevel()
{
    std::string ids;
    for (int id = 0; id < kLevels; ++id) ids += (id ? "," : "") + std::to_string(id);
    return ids;
}

// What one kill found; the checks of the next kill on the same folder compare with it.
struct Found {
    int won = 0;
    int64_t livesBought = 0; // purchases, from the coins
};

class Chain {
public:
    Chain(fs::path dir, Start start) : dir_(std::move(dir)), start_(start) { restart(); }

    void restart()
    {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (start_.withSave)
            writeSave(dir_.string(), {{kCurCoin, start_.coins},
                                      {kHpNum, start_.lives},
                                      {kCurZuan, 100},
                                      {kOnLineSecond, 300},
                                      {kMapInfo, 1}});
        last_ = {};
        sawSave_ = start_.withSave;
        if (start_.withSave) calibrate();
    }

    // The shopper's first run is not killed: it fails the first level, buys
    // lives and wins it. Its length, which grows with the machine's load, sets
    // how late the kills after it may come, so that later runs get that far too.
    void calibrate()
    {
        const auto began = std::chrono::steady_clock::now();
        std::vector<std::string> args = arguments();
        args.insert(args.end(), {"--until-map", "1"});
        RunResult run = runHost(args, 600);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        longestRun_ = std::max(start_.longestRun, 1.5 * seconds);
        calibration_ =
            run.exitCode == 0 ? "" : "the shopper's first run failed: " + run.output.substr(0, 2000);
    }
    const std::string& calibrationProblem() const { return calibration_; }

    std::vector<std::string> arguments() const
    {
        std::vector<std::string> args = {"--offscreen", "--simulate", "--screen",
                                         kScreen,       "--data-dir", dir_.string()};
        if (start_.withSave) {
            args.push_back("--autoplay-fail");
            args.push_back(failEveryLevel());
        } else {
            args.push_back("--autoplay");
        }
        return args;
    }

    // Empty when the folder holds a state the game could have reached; else what is wrong.
    std::string check(Found& found)
    {
        std::ostringstream problem;
        int temporaries = 0;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().find("_db.tmp-") != std::string::npos) ++temporaries;
        // One killed save leaves at most its own; the next start removes it.
        if (temporaries > 1) problem << temporaries << " temporary files left; ";

        if (!fs::exists(dir_ / "engine_find_rms_db")) {
            if (sawSave_) problem << "the save file is gone; ";
            return problem.str();
        }
        sawSave_ = true;
        SaveFile save(dir_.string());
        if (!save.complete()) {
            problem << "torn save file of " << save.size() << " bytes; ";
            return problem.str();
        }
        int won = 0;
        while (won < kLevels && save.word(kMapInfo + size_t(won) * 4) == 2) ++won;
        for (int id = won; id < 500; ++id) {
            int32_t want = id == won ? 1 : 0;
            if (save.word(kMapInfo + size_t(id) * 4) != want) {
                problem << "map id " << id << " is " << save.word(kMapInfo + size_t(id) * 4) << " after "
                        << won << " won; ";
                break;
            }
        }
        const int32_t coins = save.word(kCurCoin);
        const int64_t spent = int64_t(start_.coins) + int64_t(won) * kCoinsPerWin - coins;
        if (coins < 0 || spent < 0 || spent % kLivesPrice != 0)
            problem << coins << " coins after " << won << " wins from " << start_.coins << "; ";
        const int32_t lives = save.word(kHpNum);
        if (lives < 0 || lives > kMaxLives) problem << lives << " lives; ";
        const int32_t current = save.word(kCurMapID);
        if (current < 0 || current > won)
            problem << "current level " << current << " with " << won << " won; ";
        if (won < last_.won) problem << "won levels went back from " << last_.won << " to " << won << "; ";
        if (spent / kLivesPrice < last_.livesBought)
            problem << "coins came back: " << spent / kLivesPrice << " purchases after " << last_.livesBought
                    << "; ";

        found.won = won;
        found.livesBought = spent / kLivesPrice;
        if (problem.str().empty()) last_ = found;
        return problem.str();
    }

    const fs::path& dir() const { return dir_; }
    double longestRun() const { return longestRun_ > 0 ? longestRun_ : start_.longestRun; }

private:
    fs::path dir_;
    Start start_;
    Found last_;
    bool sawSave_ = false;
    double longestRun_ = 0;
    std::string calibration_;
};

struct Tally {
    std::mutex mutex;
    int kills = 0, absent = 0, whole = 0, exited = 0;
    int64_t mostWon = 0, mostBought = 0;
    std::vector<std::string> problems;
};

TEST(KillTest, AKilledHostLeavesNoSaveOrAWholeOneThatTheGameCouldHaveReached)
{
    const int total = envInt("DIFFCASE_KILL_COUNT", kDefaultKills);
    const unsigned seed = unsigned(envInt("DIFFCASE_KILL_SEED", 11));
    const int workerCount = std::max(2, envInt("DIFFCASE_KILL_WORKERS", 2));
    ::setenv("LP_NUM_THREADS", "1", 1);          // one core per host for the software renderer
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0); // before the threads, which only read the environment
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    char pattern[] = "/tmp/diffcase-kill-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path root = pattern;

    Tally tally;
    std::atomic<int> next{0};
    const auto began = std::chrono::steady_clock::now();
    auto work = [&](int worker) {
        std::mt19937 random(seed * 31 + unsigned(worker));
        // One worker plays a new player's folder, the other a shopper's.
        Start start = worker % 2 == 0 ? Start{} : Start{true, 1000000, 1, 4.0};
        Chain chain(root / ("worker-" + std::to_string(worker)), start);
        int inChain = 0;
        for (int kill; (kill = next++) < total;) {
            if (inChain++ == kKillsPerChain) {
                chain.restart();
                inChain = 1;
            }
            if (!chain.calibrationProblem().empty()) {
                std::lock_guard<std::mutex> lock(tally.mutex);
                tally.problems.push_back(chain.calibrationProblem());
                return;
            }
            std::uniform_real_distribution<double> moment(0.0, chain.longestRun());
            RunResult run = runHost(chain.arguments(), moment(random));
            Found found;
            std::string problem = chain.check(found);
            std::lock_guard<std::mutex> lock(tally.mutex);
            ++tally.kills;
            if (!run.killed) {
                ++tally.exited;
                problem += "the host ended by itself (exit " + std::to_string(run.exitCode) + ", signal " +
                           std::to_string(run.signal) + "): " + run.output.substr(0, 2000) + "; ";
            }
            if (fs::exists(chain.dir() / "engine_find_rms_db")) ++tally.whole;
            else ++tally.absent;
            tally.mostWon = std::max<int64_t>(tally.mostWon, found.won);
            tally.mostBought = std::max(tally.mostBought, found.livesBought);
            if (!problem.empty()) tally.problems.push_back("kill " + std::to_string(kill) + ": " + problem);
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < workerCount; ++w) workers.emplace_back(work, w);
    for (auto& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    fs::remove_all(root);

    std::printf(
        "kills: %d in %.1f s; save absent %d, whole %d; most levels won %lld, most lives purchases %lld\n",
        tally.kills, seconds, tally.absent, tally.whole, static_cast<long long>(tally.mostWon),
        static_cast<long long>(tally.mostBought));
    for (const auto& p : tally.problems) ADD_FAILURE() << p;
    if (tally.problems.empty()) {
        EXPECT_EQ(tally.kills, total);
    }
    // The runs got far enough to probe what the test claims: wins and purchases happened.
    EXPECT_GT(tally.mostWon, 0);
    EXPECT_GT(tally.mostBought, 0);
}

} // namespace
} // namespace road
