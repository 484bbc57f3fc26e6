// Load on the leaderboard server: players submit their week's counts while
// other clients read the top 50 with their own standing, on SQLite and on Redis
// behind 1 or 4 server processes (requests spread over the processes as a load
// balancer would). Each run reports submissions per second and the median and
// 99th-percentile latency of a board read, for a number of players.
//
//     build-bench/bench/bench_leaderboard                  # scaled down: 20 000 submissions a run
//     build-bench/bench/bench_leaderboard --full           # 1 000 000 submissions a run
//     build-bench/bench/bench_leaderboard --benchmark_filter=redis4
//
// The real diffcase-leaderboard and a real redis-server (appendfsync everysec,
// its default) run on free loopback ports; rate limits are off.
#include "servers/leaderboard/BoardRules.h"
#include "tests/support/LeaderboardProcess.h"
#include "tests/support/RedisServer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

// Gives each run its own set of servers, registers the players, then times concurrent submissions
// while reader threads poll the board. main sets fullSize before the benchmarks run, because load
// takes its submission count from it, and registerAll pairs load with each store. Inside load a
// Deployment owns the processes and hands out their ports, while shared atomic counters deal the
// work to the threads. Registration is joined before the clock starts, and the readers are stopped
// only after the writers' time has been taken.
bool fullSize = false;
constexpr int kWriters = 16;
constexpr int kReaders = 2;

struct Store {
    std::string kind; // "sqlite", "sqlite-normal" or "redis"
    // Server processes opened on the one store; at least 1, since Deployment::port takes a
    // remainder by their number.
    int processes = 1;
};

// Owns the folder, the optional Redis and the server processes of one run. When start fails
// half-way the caller just drops the object: the destructor handles whatever had been created by
// then.
class Deployment {
public:
    bool start(const Store& store)
    {
        folder_ = test_support::temporaryFolder("diffcase-bench-board");
        std::string address = "sqlite:" + folder_ + "/board.sqlite";
        // 24 threads are more than the 18 clients (16 writers, 2 readers) that all meet on one
        // process in the single-process runs.
        std::vector<std::string> options = {"--device-limit", "off", "--address-limit", "off",
                                            "--threads",      "24"};
        if (store.kind == "sqlite-normal") options.insert(options.end(), {"--sqlite-sync", "normal"});
        if (store.kind == "redis") {
            redis_ = std::make_unique<test_support::RedisServer>(/*fsyncAlways=*/false);
            if (!redis_->start()) return false;
            address = redis_->address();
        }
        // Every process gets the same address, so four of them share one Redis, which has to be up
        // before this loop.
        for (int i = 0; i < store.processes; ++i) {
            servers_.push_back(std::make_unique<test_support::LeaderboardProcess>());
            if (!servers_.back()->start(address, options)) return false;
        }
        return true;
    }
    ~Deployment()
    {
        // Servers stop first, while their store still exists, then Redis, and last goes the folder
        // that holds the SQLite file.
        for (auto& s : servers_) s->stop();
        servers_.clear();
        redis_.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    // Wraps round: with 4 processes client 5 gets server 1, with 1 process every client gets
    // server 0. Valid only once start has succeeded.
    int port(size_t i) const { return servers_[i % servers_.size()]->port(); }
    size_t size() const { return servers_.size(); }

private:
    std::string folder_;
    std::unique_ptr<test_support::RedisServer> redis_;
    std::vector<std::unique_ptr<test_support::LeaderboardProcess>> servers_;
};

// Zero-padded, so player 42 is bench-player-000042. Registration, writers and readers all build
// ids here and so name the same players.
std::string uidOf(int player)
{
    char text[32];
    std::snprintf(text, sizeof text, "bench-player-%06d", player);
    return text;
}

// Sorts its own copy and picks by rank without interpolating: four values at 0.50 give index 2,
// the third smallest. The min keeps p = 1 on the last element; no values give 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void load(benchmark::State& state, Store store)
{
    const int players = int(state.range(0));
    const int submissions = fullSize ? 1'000'000 : 20'000;
    for (auto _ : state) {
        Deployment d;
        if (!d.start(store)) {
            state.SkipWithError("the server did not start");
            return;
        }
        // The JSON's quotes and braces must be percent-encoded to travel in a query string. Built
        // once, so that writers and readers name the same week throughout the iteration.
        const std::string week = httplib::detail::encode_query_param(
            "{\"week\":\"" + leaderboard::weekPeriod(std::time(nullptr)) + "\"}");

        // Every player registered first.
        std::atomic<int> next{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kWriters; ++t) {
            threads.emplace_back([&, t] {
                httplib::Client c("127.0.0.1", d.port(size_t(t)));
                // The shared counter deals each number below players to exactly one thread; a
                // thread ends at the first number past them.
                for (int p; (p = next++) < players;)
                    c.Post(("/api/index/setUserInfo?appid=2674&uinfo=%7B%22nick%22%3A%22Agent%20" +
                            std::to_string(p) + "%22%7D&uid=" + uidOf(p))
                               .c_str());
            });
        }
        for (auto& t : threads) t.join();
        // The vector is reused for the writers, and joining an already joined thread would throw.
        threads.clear();

        std::atomic<int> sent{0}, failed{0};
        std::atomic<bool> writing{true};
        std::mutex latencyMutex;
        std::vector<double> readMs;
        const auto start = std::chrono::steady_clock::now();
        for (int t = 0; t < kWriters; ++t) {
            threads.emplace_back([&, t] {
                httplib::Client c("127.0.0.1", d.port(size_t(t)));
                c.set_keep_alive(true);
                c.set_tcp_nodelay(true);
                // A fixed seed per thread repeats the same sequence of players from run to run.
                std::mt19937 random{unsigned(t)};
                std::vector<int> counts(size_t(players), 0); // this thread's share of each player's count
                for (int i; (i = sent++) < submissions;) {
                    const int p = int(random() % unsigned(players));
                    // Thread 3's second submission for a player scores 2 * 16 + 3 = 35, thread 4's
                    // 36: the remainder by kWriters is the thread. The cap below only bites from a
                    // thread's 18 900th submission for one player.
                    const int score = ++counts[size_t(p)] * kWriters + t; // grows, and differs across threads
                    auto r = c.Post(("/api/index/setRaktype?appid=2674&uid=" + uidOf(p) + "&tag=test&score=" +
                                     std::to_string(std::min(score, 302400)) + "&uinfo=%7B%7D&type=" + week)
                                        .c_str());
                    if (!r || r->status != 200) ++failed;
                }
            });
        }
        std::vector<std::thread> readers;
        for (int t = 0; t < kReaders; ++t) {
            readers.emplace_back([&, t] {
                httplib::Client c("127.0.0.1", d.port(size_t(t) + 1));
                c.set_keep_alive(true);
                c.set_tcp_nodelay(true);
                std::mt19937 random{unsigned(100 + t)};
                std::vector<double> mine;
                while (writing) {
                    const auto at = std::chrono::steady_clock::now();
                    auto r = c.Get(("/api/index/getUserRakInfo?appid=2674&uid=" +
                                    uidOf(int(random() % unsigned(players))) + "&tag=test&type=" + week +
                                    "&start=1&end=50")
                                       .c_str());
                    if (!r || r->status != 200) ++failed;
                    // Collected per thread and merged once at the end, so that waiting for the
                    // lock never falls inside a timed read.
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - at)
                            .count());
                }
                std::lock_guard lock(latencyMutex);
                readMs.insert(readMs.end(), mine.begin(), mine.end());
            });
        }
        for (auto& t : threads) t.join();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Cleared before the join, which would otherwise wait forever. Once the readers are
        // joined, readMs can be read without the lock.
        writing = false;
        for (auto& t : readers) t.join();

        // With UseManualTime this is the time reported, which leaves out starting the servers and
        // registering the players.
        state.SetIterationTime(seconds);
        state.counters["submissions_per_s"] = double(submissions) / seconds;
        state.counters["reads"] = double(readMs.size());
        state.counters["read_p50_ms"] = percentile(readMs, 0.50);
        state.counters["read_p99_ms"] = percentile(readMs, 0.99);
        state.counters["failed"] = double(failed);
    }
}

void registerAll()
{
    const Store stores[] = {{"sqlite", 1}, {"sqlite-normal", 1}, {"redis", 1}, {"redis", 4}};
    for (const Store& s : stores) {
        const std::string name = "load/" + s.kind + (s.kind == "redis" ? std::to_string(s.processes) : "");
        // The benchmark keeps its own copy of s, as stores is gone when the runs begin. One
        // iteration, because each builds a whole deployment.
        benchmark::RegisterBenchmark(name.c_str(), load, s)
            ->ArgName("players")
            ->Arg(1000)
            ->Arg(10000)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // --full is taken out before the library parses the rest; argv[0] stays in front, where
    // Initialize expects the program's name.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0) fullSize = true;
        else rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
