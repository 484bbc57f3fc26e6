/*
 * Runs the store operations against Redis over a pool of hiredis connections. Each operation
 * borrows a connection through Lease, sends one or two commands and gives it back when the Lease
 * leaves scope. The mutex guards just the idle list, so threads wait for Redis on separate
 * connections and not on each other. A failed connection, a transport failure or an error reply
 * becomes StoreResult::Unavailable; where an operation tells a missing user apart, it does so by
 * the type or value of the reply.
 */
#include "servers/leaderboard/RedisStore.h"

#include "servers/leaderboard/BoardRules.h"
#include "servers/leaderboard/ServerLog.h"

#include <hiredis.h>

#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace leaderboard {

namespace {

constexpr timeval kConnectTimeout{2, 0};
constexpr timeval kCommandTimeout{5, 0};

// KEYS[1] user hash, ARGV[1] profile, ARGV[2] "1" when ARGV[3] is the nick.
constexpr const char* kRegisterScript = R"(
redis.call('hset', KEYS[1], 'profile', ARGV[1])
if ARGV[2] == '1' then redis.call('hset', KEYS[1], 'nick', ARGV[3])
else redis.call('hsetnx', KEYS[1], 'nick', '') end
return 1)";

// KEYS[1] user hash, ARGV[1] nick. 0: no such user.
constexpr const char* kRenameScript = R"(
if redis.call('exists', KEYS[1]) == 0 then return 0 end
redis.call('hset', KEYS[1], 'nick', ARGV[1])
return 1)";

// KEYS[1] user hash, KEYS[2] board, ARGV[1] order, ARGV[2] uid, ARGV[3] seconds
// to live (0: for ever). The entry's order afterwards, as text; false: no such user.
constexpr const char* kSubmitScript = R"(
if redis.call('exists', KEYS[1]) == 0 then return false end
redis.call('zadd', KEYS[2], 'GT', ARGV[1], ARGV[2])
if ARGV[3] ~= '0' then redis.call('expire', KEYS[2], ARGV[3]) end
return redis.call('zscore', KEYS[2], ARGV[2]))";

// KEYS[1] board, ARGV[1..2] first and last index (0-based). Nick, order, ...
constexpr const char* kRangeScript = R"(
local ids = redis.call('zrevrange', KEYS[1], ARGV[1], ARGV[2], 'withscores')
local out = {}
for i = 1, #ids, 2 do
  out[#out + 1] = redis.call('hget', 'lb:u:' .. ids[i], 'nick') or ''
  out[#out + 1] = ids[i + 1]
end
return out)";

// kRangeScript builds the same "lb:u:" prefix itself to look up nicks, so the two must change
// together.
std::string userKey(const std::string& uid) { return "lb:u:" + uid; }
std::string boardKey(const BoardName& b) { return "lb:b:" + b.tag + ":" + b.board; }

// Counted from the latest submission, since kSubmitScript sets the expiry anew each time. Names
// without a period prefix get 0, which the script compares as the text '0' and takes as no expiry.
int64_t secondsToLive(const std::string& board)
{
    constexpr int64_t day = 86400;
    if (board.starts_with("day:")) return 40 * day;
    if (board.starts_with("week:")) return 120 * day;
    if (board.starts_with("month:")) return 400 * day;
    return 0;
}

// Redis keeps sorted set scores as doubles and returns them as text; order keys below 2^53 come
// through strtod unchanged. A missing or non-string reply counts as 0.
int64_t orderOf(const redisReply* r)
{
    return r && r->type == REDIS_REPLY_STRING ? int64_t(std::strtod(r->str, nullptr)) : 0;
}

struct ReplyDeleter {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

} // namespace

// A connection borrowed from the pool; one that failed is closed, not returned.
class RedisStore::Lease {
public:
    explicit Lease(RedisStore& store) : store_(store)
    {
        {
            std::lock_guard lock(store_.mutex_);
            if (!store_.idle_.empty()) {
                context_ = store_.idle_.back();
                store_.idle_.pop_back();
            }
        }
        // Connecting happens outside the lock, so a slow connect does not hold up threads that
        // could take an idle connection. The pool has no upper bound: it grows to the number of
        // leases held at once.
        if (!context_) {
            std::string error;
            context_ = store_.connect(error);
            if (!context_) serverLog("redis: %s", error.c_str());
        }
    }
    ~Lease()
    {
        if (!context_) return;
        // After a transport failure the hiredis context cannot be used again, so it must not reach
        // the idle list.
        if (broken_) {
            redisFree(context_);
            return;
        }
        std::lock_guard lock(store_.mutex_);
        store_.idle_.push_back(context_);
    }
    explicit operator bool() const { return context_ != nullptr; }

    // One command; nullptr (the connection given up) on a transport or Redis error.
    Reply command(std::initializer_list<std::string_view> words)
    {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        // The views are not copied here, so the strings behind them must live until the call
        // returns. Temporaries such as userKey(uid) in the caller's argument list do.
        for (const auto& w : words) {
            argv.push_back(w.data());
            lengths.push_back(w.size());
        }
        Reply reply(static_cast<redisReply*>(
            redisCommandArgv(context_, int(argv.size()), argv.data(), lengths.data())));
        if (!reply) {
            serverLog("redis: %s", context_->errstr);
            broken_ = true;
            return nullptr;
        }
        // An error reply is still a complete reply, so broken_ stays false and the connection goes
        // back to the pool.
        if (reply->type == REDIS_REPLY_ERROR) {
            serverLog("redis: %.*s", int(reply->len), reply->str);
            return nullptr;
        }
        return reply;
    }

private:
    RedisStore& store_;
    redisContext* context_ = nullptr;
    bool broken_ = false;
};

RedisStore::RedisStore(std::string host, int port) : host_(std::move(host)), port_(port) {}

RedisStore::~RedisStore()
{
    for (auto* c : idle_) redisFree(c);
}

redisContext* RedisStore::connect(std::string& error)
{
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, kConnectTimeout);
    // hiredis reports most failures in a context with `err` set, which still has to be freed; a
    // null context means the allocation failed.
    if (!c || c->err) {
        error = "cannot connect to " + host_ + ":" + std::to_string(port_) + ": " +
                (c ? c->errstr : "out of memory");
        if (c) redisFree(c);
        return nullptr;
    }
    redisSetTimeout(c, kCommandTimeout);
    return c;
}

std::unique_ptr<RedisStore> RedisStore::open(const std::string& host, int port, std::string& error)
{
    std::unique_ptr<RedisStore> store(new RedisStore(host, port));
    redisContext* first = store->connect(error);
    if (!first) return nullptr;
    // A connection alone does not show that Redis is answering, so one PING must succeed. Until it
    // does, `first` is not in the pool and has to be freed by hand.
    Reply pong(static_cast<redisReply*>(redisCommand(first, "PING")));
    if (!pong || pong->type == REDIS_REPLY_ERROR) {
        error = "redis at " + host + ":" + std::to_string(port) + " does not answer PING";
        redisFree(first);
        return nullptr;
    }
    store->idle_.push_back(first);
    return store;
}

StoreResult RedisStore::registerUser(const std::string& uid, const std::string& profile,
                                     const std::optional<std::string>& nick)
{
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    // Without a nick the script ignores the last argument and uses hsetnx, which keeps a nick set
    // earlier or stores an empty one. Each registered user therefore has a nick field, and
    // nickName relies on that.
    const Reply r = c.command({"EVAL", kRegisterScript, "1", userKey(uid), profile, nick ? "1" : "0",
                               nick ? std::string_view(*nick) : std::string_view()});
    return r ? StoreResult::Done : StoreResult::Unavailable;
}

StoreResult RedisStore::nickName(const std::string& uid, std::string& nick)
{
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    const Reply r = c.command({"HGET", userKey(uid), "nick"});
    if (!r) return StoreResult::Unavailable;
    // HGET answers nil when the field is missing. Registration always writes the field, if only as
    // an empty string, so nil means the user is unknown.
    if (r->type != REDIS_REPLY_STRING) return StoreResult::UnknownUser;
    nick.assign(r->str, r->len);
    return StoreResult::Done;
}

StoreResult RedisStore::setNickName(const std::string& uid, const std::string& nick)
{
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    const Reply r = c.command({"EVAL", kRenameScript, "1", userKey(uid), nick});
    if (!r) return StoreResult::Unavailable;
    // The script checks for the hash before writing, because a plain HSET would create a user that
    // never registered.
    return r->type == REDIS_REPLY_INTEGER && r->integer == 1 ? StoreResult::Done : StoreResult::UnknownUser;
}

StoreResult RedisStore::submit(const std::string& uid, const BoardName& board, int64_t order, int64_t& best)
{
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    // 'GT' lets an entry only rise, so a lower order leaves the old one in place and `best`
    // reports the score that stands afterwards. The script's false for an unknown user arrives as
    // nil, not as a string.
    const Reply r = c.command({"EVAL", kSubmitScript, "2", userKey(uid), boardKey(board),
                               std::to_string(order), uid, std::to_string(secondsToLive(board.board))});
    if (!r) return StoreResult::Unavailable;
    if (r->type != REDIS_REPLY_STRING) return StoreResult::UnknownUser;
    best = scoreOfOrder(orderOf(r.get()));
    return StoreResult::Done;
}

StoreResult RedisStore::range(const BoardName& board, int first, int last, std::vector<BoardRow>& rows)
{
    rows.clear();
    // Ranks start at 1 and Redis indexes at 0, so ranks 1 to 10 become 0 to 9. A rank below 1 has
    // to stop here, because Redis counts negative indexes from the end of the set.
    if (first < 1 || last < first) return StoreResult::Done;
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    const Reply r = c.command(
        {"EVAL", kRangeScript, "1", boardKey(board), std::to_string(first - 1), std::to_string(last - 1)});
    if (!r || r->type != REDIS_REPLY_ARRAY) return StoreResult::Unavailable;
    for (size_t i = 0; i + 1 < r->elements; i += 2) {
        const redisReply* nick = r->element[i];
        // The rank follows from the position in the reply, so equal scores still get different
        // ranks. Reading past the end of the board gives fewer rows, or none, and still counts as
        // Done.
        rows.push_back({first + int(rows.size()),
                        nick->type == REDIS_REPLY_STRING ? std::string(nick->str, nick->len) : std::string(),
                        scoreOfOrder(orderOf(r->element[i + 1]))});
    }
    return StoreResult::Done;
}

StoreResult RedisStore::standing(const std::string& uid, const BoardName& board,
                                 std::optional<Standing>& standing)
{
    standing.reset();
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    const std::string key = boardKey(board);
    const Reply score = c.command({"ZSCORE", key, uid});
    if (!score) return StoreResult::Unavailable;
    // No entry on this board is a normal answer: Done with `standing` left empty, also for a user
    // who never registered. Score and rank come from two commands, so a submission between them
    // can move the rank.
    if (score->type != REDIS_REPLY_STRING) return StoreResult::Done;
    const Reply rank = c.command({"ZREVRANK", key, uid});
    if (!rank) return StoreResult::Unavailable;
    if (rank->type != REDIS_REPLY_INTEGER) return StoreResult::Done; // gone in between
    standing = Standing{int(rank->integer) + 1, scoreOfOrder(orderOf(score.get()))};
    return StoreResult::Done;
}

} // namespace leaderboard
