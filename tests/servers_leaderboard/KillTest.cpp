// The server killed while scores pour in: started again on the same store it
// has every score it acknowledged. On Redis the redis-server is killed too
// (it appends and syncs each write before answering).
#include "servers/leaderboard/BoardRules.h"
#include "tests/servers_leaderboard/RunningServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace {

class KillTest : public testing::TestWithParam<const char*> {};

std::string encoded(const std::string& v) { return httplib::detail::encode_query_param(v); }

TEST_P(KillTest, EveryAcknowledgedScoreSurvives)
{
    RunningServer board(GetParam());
    // Eight writers sending without pause would soon be answered 429, and refused scores are never
    // counted as acknowledged. The same options serve for the restart.
    const std::vector<std::string> limits = {"--device-limit", "off", "--address-limit", "off"};
    ASSERT_TRUE(board.start(limits)) << board.server.output();
    // Computed once, so the writes before the kill and the reads after it name the same board.
    const std::string week = encoded(R"({"week":")" + leaderboard::weekPeriod(std::time(nullptr)) + "\"}");
    constexpr int kPlayers = 8;
    auto uid = [](int p) { return "device-kill-" + std::to_string(p); };
    {
        httplib::Client c("127.0.0.1", board.server.port());
        for (int p = 0; p < kPlayers; ++p) {
            auto r = c.Post(("/api/index/setUserInfo?appid=2674&uinfo=%7B%7D&uid=" + uid(p)).c_str());
            ASSERT_TRUE(r && r->status == 200);
        }
    }

    std::mutex mutex;
    // Guarded by `mutex` while the writers run; read without it only after they are joined.
    std::map<int, int> acknowledged; // player: highest score answered with status 1
    std::atomic<int> answers{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int p = 0; p < kPlayers; ++p) {
        // `p` is captured by value because the loop variable moves on; everything else is shared
        // by reference and outlives the joined threads.
        writers.emplace_back([&, p] {
            httplib::Client c("127.0.0.1", board.server.port());
            c.set_read_timeout(std::chrono::seconds(10));
            // Scores only rise, so the latest acknowledged one is also the player's highest and a
            // plain assignment records it.
            for (int score = 1; !stop && score < 100000; ++score) {
                auto r = c.Post(("/api/index/setRaktype?appid=2674&uid=" + uid(p) +
                                 "&tag=test&score=" + std::to_string(score) + "&uinfo=%7B%7D&type=" + week)
                                    .c_str());
                if (!r) return; // the server is gone
                if (r->status == 200 && r->body.find("\"status\":1") != std::string::npos) {
                    std::lock_guard lock(mutex);
                    acknowledged[p] = score;
                    ++answers;
                }
            }
        });
    }
    // Kill once the writes are well under way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // `answers` is atomic so that it can be polled without the lock. The deadline turns a stalled
    // server into a failure instead of a hang.
    while (answers < 200 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GE(answers.load(), 200);
    // The writers are still sending at this point, so the kill can land between storing a score
    // and answering it.
    if (board.redis) board.redis->kill();
    board.server.kill();
    stop = true;
    for (auto& t : writers) t.join();

    if (board.redis) {
        ASSERT_TRUE(board.redis->restart()) << board.redis->output();
    }
    // The folder and the Redis object already exist, so this starts only the server, on the same
    // store as before.
    ASSERT_TRUE(board.start(limits)) << board.server.output();
    httplib::Client c("127.0.0.1", board.server.port());
    for (int p = 0; p < kPlayers; ++p) {
        // One row is enough, because the player's own standing comes separately in `me`.
        auto r = c.Get(("/api/index/getUserRakInfo?appid=2674&uid=" + uid(p) + "&tag=test&type=" + week +
                        "&start=1&end=1")
                           .c_str());
        ASSERT_TRUE(r);
        rapidjson::Document d;
        d.Parse(r->body.c_str());
        ASSERT_TRUE(d.IsObject()) << r->body;
        // `[]` inserts 0 for a player without an acknowledged score; such a player may have no
        // `me` at all.
        if (acknowledged[p] == 0) continue;
        ASSERT_TRUE(d.HasMember("me")) << r->body;
        // At least, not equal: with 25 acknowledged, 26 may have been stored just before the kill
        // cut off its answer.
        EXPECT_GE(d["me"]["score"].GetInt(), acknowledged[p]) << uid(p);
    }
    // After the crash and recovery an orderly stop must still end with exit code 0.
    EXPECT_EQ(board.server.stop(), 0) << board.server.output();
}

INSTANTIATE_TEST_SUITE_P(Stores, KillTest, testing::Values("sqlite", "redis"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
