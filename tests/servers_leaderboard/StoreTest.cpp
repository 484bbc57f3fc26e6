// Both stores on one table: users and nick names, best scores, ties, ranges
// and standings, boards kept apart by tag and period, and values that look
// like SQL or Redis commands kept as plain text.
#include "servers/leaderboard/BoardRules.h"
#include "servers/leaderboard/RedisStore.h"
#include "servers/leaderboard/SqliteStore.h"
#include "tests/support/RedisServer.h"

#include <gtest/gtest.h>

#include <hiredis.h>

#include <filesystem>
#include <memory>
#include <thread>

namespace leaderboard {
// Placed in the namespace of `BoardRow` so that argument-dependent lookup finds it when gtest
// compares vectors of rows.
bool operator==(const BoardRow& a, const BoardRow& b)
{
    return a.rank == b.rank && a.nick == b.nick && a.score == b.score;
}
// gtest finds this by the same lookup and prints rows legibly when a comparison fails.
void PrintTo(const BoardRow& r, std::ostream* os) { *os << r.rank << " " << r.nick << " " << r.score; }
} // namespace leaderboard

namespace {

using namespace leaderboard;
using test_support::RedisServer;

// The cases use only the `Store` interface, so both implementations must give the same results,
// down to ties and empty ranges.
class StoreTest : public testing::TestWithParam<const char*> {
protected:
    // One Redis object serves the whole suite. Its process is started by the first Redis case, so
    // a run of the SQLite cases alone needs no redis-server.
    static void SetUpTestSuite() { redis = new RedisServer; }
    static void TearDownTestSuite()
    {
        delete redis;
        redis = nullptr;
    }

    void SetUp() override
    {
        std::string error;
        if (std::string(GetParam()) == "sqlite") {
            folder = test_support::temporaryFolder("diffcase-store");
            store = SqliteStore::open(folder + "/board.sqlite", error);
        } else {
            // A port other than 0 means that an earlier case has started it already.
            ASSERT_TRUE(redis->port() != 0 || redis->start()) << redis->output();
            redisContext* c = redisConnect("127.0.0.1", redis->port());
            ASSERT_TRUE(c && !c->err);
            // The process is shared between cases, so its data must be wiped; SQLite gets a new
            // folder each time instead.
            freeReplyObject(redisCommand(c, "FLUSHALL"));
            redisFree(c);
            store = RedisStore::open("127.0.0.1", redis->port(), error);
        }
        ASSERT_TRUE(store) << error;
    }
    void TearDown() override
    {
        // The store is closed before its folder is deleted, so no open database file is in the
        // way.
        store.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // `expectedBest` is the player's best after the submission, which is higher than `score` when
    // an older one stands. The time goes in only through the order key.
    void submitAt(const std::string& uid, const BoardName& board, int64_t score, int64_t at,
                  int64_t expectedBest)
    {
        // Starts at a value no case expects, so a store that leaves it unset is caught.
        int64_t best = -1;
        ASSERT_EQ(store->submit(uid, board, orderKey(score, at), best), StoreResult::Done) << uid;
        EXPECT_EQ(best, expectedBest) << uid << " " << score;
    }

    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    std::vector<BoardRow> rows(const BoardName& board, int first, int last)
    {
        std::vector<BoardRow> out;
        EXPECT_EQ(store->range(board, first, last, out), StoreResult::Done);
        return out;
    }

    static inline RedisServer* redis = nullptr;
    std::string folder;
    std::unique_ptr<Store> store;
};

// A fixed moment works on any day, because these cases name their boards directly and skip the
// check for open periods.
const int64_t kNow = 1798761599;

TEST_P(StoreTest, UsersAndNickNames)
{
    std::string nick = "<unset>";
    // An unknown id is told apart from a user without a nick, who gets Done and an empty text
    // further down.
    EXPECT_EQ(store->nickName("device-ann", nick), StoreResult::UnknownUser);
    EXPECT_EQ(store->setNickName("device-ann", "Ann"), StoreResult::UnknownUser);

    ASSERT_EQ(store->registerUser("device-ann", R"({"countryCode":"GB"})", std::nullopt), StoreResult::Done);
    ASSERT_EQ(store->nickName("device-ann", nick), StoreResult::Done);
    EXPECT_EQ(nick, "");
    ASSERT_EQ(store->setNickName("device-ann", "Inspector Ann"), StoreResult::Done);
    // A new registration without a nick keeps the one there is; with one it replaces it.
    ASSERT_EQ(store->registerUser("device-ann", "{}", std::nullopt), StoreResult::Done);
    ASSERT_EQ(store->nickName("device-ann", nick), StoreResult::Done);
    EXPECT_EQ(nick, "Inspector Ann");
    ASSERT_EQ(store->registerUser("device-ann", R"({"nick":"Ann"})", "Ann"), StoreResult::Done);
    ASSERT_EQ(store->nickName("device-ann", nick), StoreResult::Done);
    EXPECT_EQ(nick, "Ann");
}

TEST_P(StoreTest, BestScoresRankedWithTiesToTheEarlier)
{
    const BoardName week{"test", "week:2026-W53"};
    // `substr(7)` cuts off `device-`, so `device-ann` is nicknamed `ann`.
    for (const char* uid : {"device-ann", "device-bo", "device-cy", "device-di"})
        ASSERT_EQ(store->registerUser(uid, "{}", std::string(uid).substr(7)), StoreResult::Done);

    submitAt("device-ann", week, 9, kNow, 9);
    submitAt("device-bo", week, 15, kNow, 15);
    submitAt("device-cy", week, 12, kNow, 12);
    submitAt("device-di", week, 12, kNow + 5, 12);   // the same score later: behind cy
    submitAt("device-ann", week, 7, kNow + 9, 9);    // lower: the best stays
    submitAt("device-bo", week, 15, kNow - 100, 15); // equal: stays, whatever its time
    // Ann's third try counts: 9 stood against the 7, and 13 now lifts her from last place to
    // second.
    submitAt("device-ann", week, 13, kNow + 10, 13);

    EXPECT_EQ(rows(week, 1, 10),
              (std::vector<BoardRow>{{1, "bo", 15}, {2, "ann", 13}, {3, "cy", 12}, {4, "di", 12}}));
    // Ranks are places on the whole board, not in the slice: the first row of range 2 to 3 has
    // rank 2.
    EXPECT_EQ(rows(week, 2, 3), (std::vector<BoardRow>{{2, "ann", 13}, {3, "cy", 12}}));
    EXPECT_EQ(rows(week, 4, 4), (std::vector<BoardRow>{{4, "di", 12}}));
    // A range past the end, or one whose first is after its last, is an empty list and not an
    // error.
    EXPECT_EQ(rows(week, 5, 9), std::vector<BoardRow>{});
    EXPECT_EQ(rows(week, 3, 2), std::vector<BoardRow>{});

    struct Expected {
        const char* uid;
        int rank;
        int64_t score;
    } standings[] = {{"device-bo", 1, 15}, {"device-ann", 2, 13}, {"device-cy", 3, 12}, {"device-di", 4, 12}};
    // The standing must agree with the list above, also for equal scores: cy and di both have 12
    // but hold ranks 3 and 4, not a shared one.
    for (const auto& e : standings) {
        std::optional<Standing> s;
        ASSERT_EQ(store->standing(e.uid, week, s), StoreResult::Done);
        ASSERT_TRUE(s) << e.uid;
        EXPECT_EQ(s->rank, e.rank) << e.uid;
        EXPECT_EQ(s->score, e.score) << e.uid;
    }
    // A rename shows on the board at once.
    ASSERT_EQ(store->setNickName("device-di", "Di"), StoreResult::Done);
    EXPECT_EQ(rows(week, 4, 4), (std::vector<BoardRow>{{4, "Di", 12}}));
}

TEST_P(StoreTest, BoardsAreKeptApartByTagAndPeriodAndOnlyUsersScore)
{
    ASSERT_EQ(store->registerUser("device-ann", "{}", "Ann"), StoreResult::Done);
    // The boards differ in tag alone or in period alone, and each gets its own score, so entries
    // stored under a mixed-up key would show a wrong number.
    submitAt("device-ann", {"test", "week:2026-W53"}, 5, kNow, 5);
    submitAt("device-ann", {"weeklist8", "week:2026-W53"}, 8, kNow, 8);
    submitAt("device-ann", {"test", "all"}, 400, kNow, 400);

    EXPECT_EQ(rows({"test", "week:2026-W53"}, 1, 5), (std::vector<BoardRow>{{1, "Ann", 5}}));
    EXPECT_EQ(rows({"weeklist8", "week:2026-W53"}, 1, 5), (std::vector<BoardRow>{{1, "Ann", 8}}));
    EXPECT_EQ(rows({"test", "all"}, 1, 5), (std::vector<BoardRow>{{1, "Ann", 400}}));
    EXPECT_EQ(rows({"test", "week:2026-W52"}, 1, 5), std::vector<BoardRow>{});

    // Filled beforehand, so the store has to clear it: a user without a score on the board is Done
    // with no standing.
    std::optional<Standing> s = Standing{};
    ASSERT_EQ(store->standing("device-ann", {"test", "day:2026-12-31"}, s), StoreResult::Done);
    EXPECT_FALSE(s);
    int64_t best = -1;
    EXPECT_EQ(store->submit("device-nobody", {"test", "all"}, orderKey(1, kNow), best),
              StoreResult::UnknownUser);
    // The refused submission must not leave a row behind, even one without a nick.
    EXPECT_EQ(rows({"test", "all"}, 1, 5).size(), 1u);
}

TEST_P(StoreTest, CommandLookingTextIsPlainText)
{
    // These go straight to the store, past the nick cleaning, so line breaks must survive too.
    // `$8` announces the eight bytes of `FLUSHALL` in the Redis protocol, and `%s%n` would be
    // taken up by hiredis if the text were used as its format string.
    const std::string nasty[] = {
        "'); DROP TABLE users; --", "\" OR \"1\"=\"1", "*\r\n$8\r\nFLUSHALL\r\n", "lb:u:*", "%s%n\\x00",
    };
    const BoardName board{"test", "all"};
    int i = 0;
    for (const auto& text : nasty) {
        // `i` is already raised when the score is computed, so the scores run 9, 8, 7, 6, 5 and
        // the board lists the texts in the order of the array.
        const std::string uid = "device-" + std::to_string(i++);
        ASSERT_EQ(store->registerUser(uid, "{\"note\":\"" + std::string("x") + "\"}", text),
                  StoreResult::Done);
        ASSERT_EQ(store->setNickName(uid, text), StoreResult::Done);
        std::string kept;
        ASSERT_EQ(store->nickName(uid, kept), StoreResult::Done);
        EXPECT_EQ(kept, text);
        submitAt(uid, board, 10 - i, kNow, 10 - i);
    }
    const auto list = rows(board, 1, 10);
    ASSERT_EQ(list.size(), std::size(nasty));
    for (size_t k = 0; k < list.size(); ++k) EXPECT_EQ(list[k].nick, nasty[k]);
}

TEST_P(StoreTest, ConcurrentSubmissionsKeepEachBest)
{
    const BoardName board{"test", "week:2026-W53"};
    constexpr int kPlayers = 20, kRounds = 25;
    for (int p = 0; p < kPlayers; ++p)
        ASSERT_EQ(store->registerUser("device-" + std::to_string(p), "{}", "P" + std::to_string(p)),
                  StoreResult::Done);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Player p belongs to thread p % 4, so each player's scores arrive in rising order
                // while four threads use the one store at once.
                for (int p = t; p < kPlayers; p += 4) {
                    int64_t best;
                    EXPECT_EQ(store->submit("device-" + std::to_string(p), board,
                                            orderKey(p * 100 + round, kNow), best),
                              StoreResult::Done);
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    const auto list = rows(board, 1, kPlayers);
    ASSERT_EQ(list.size(), size_t(kPlayers));
    // Rounds stay below 100, so players' scores never overlap. The top row is player 19 with 19 ×
    // 100 + 24 = 1924 and the last is player 0 with 24; a lost final update shows as a smaller
    // number.
    for (int r = 0; r < kPlayers; ++r)
        EXPECT_EQ(list[size_t(r)].score, (kPlayers - 1 - r) * 100 + kRounds - 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::Values("sqlite", "redis"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
