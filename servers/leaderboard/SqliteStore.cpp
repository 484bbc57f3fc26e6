/*
 * Keeps users and board entries in one SQLite file and answers each store operation with prepared
 * statements. An operation takes out a Lease, which hands it an idle Connection from the pool or
 * opens a new one, and returns it when the operation ends. The pool is the state that threads
 * share, guarded by the mutex; a connection itself serves one lease at a time. Entries hold order
 * keys, not scores: ranking compares the key and then the uid, and scoreOfOrder turns the key back
 * into a score on the way out.
 */
#include "servers/leaderboard/SqliteStore.h"

#include "servers/leaderboard/BoardRules.h"
#include "servers/leaderboard/ServerLog.h"

#include <sqlite3.h>

#include <utility>

namespace leaderboard {

namespace {

// Runs on every new connection, so each statement must do nothing when its table or index exists.
// The index repeats the ORDER BY of kRange, so a page is read in index order without a sort.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS users(
  uid TEXT PRIMARY KEY,
  nick TEXT NOT NULL DEFAULT '',
  profile TEXT NOT NULL DEFAULT '{}'
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS entries(
  tag TEXT NOT NULL,
  board TEXT NOT NULL,
  uid TEXT NOT NULL,
  ord INTEGER NOT NULL,
  PRIMARY KEY(tag, board, uid)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS entries_by_rank ON entries(tag, board, ord DESC, uid DESC);
)";

// These values index both kStatementText and Connection::statements, so a new one needs its text
// at the same position, and kStatementCount stays last.
enum Statement {
    kRegister,
    kNick,
    kSetNick,
    kSubmit,
    kEntry,
    kRange,
    kAhead,
    kStatementCount,
};

// With entries (90, a), (80, c) and (80, b) on a board, kAhead counts two above b: a by its order,
// c by its greater uid. kSubmit keeps the greater order: 50 sent over a stored 70 leaves 70.
constexpr const char* kStatementText[kStatementCount] = {
    // kRegister: ?1 uid, ?2 nick or NULL, ?3 profile
    "INSERT INTO users(uid, nick, profile) VALUES(?1, coalesce(?2, ''), ?3) "
    "ON CONFLICT(uid) DO UPDATE SET profile = excluded.profile, nick = coalesce(?2, users.nick)",
    // kNick: ?1 uid
    "SELECT nick FROM users WHERE uid = ?1",
    // kSetNick: ?1 uid, ?2 nick
    "UPDATE users SET nick = ?2 WHERE uid = ?1",
    // kSubmit: ?1 tag, ?2 board, ?3 uid, ?4 order; only a registered user's
    "INSERT INTO entries(tag, board, uid, ord) SELECT ?1, ?2, ?3, ?4 "
    "WHERE EXISTS (SELECT 1 FROM users WHERE uid = ?3) "
    "ON CONFLICT(tag, board, uid) DO UPDATE SET ord = max(entries.ord, excluded.ord)",
    // kEntry: ?1 tag, ?2 board, ?3 uid
    "SELECT ord FROM entries WHERE tag = ?1 AND board = ?2 AND uid = ?3",
    // kRange: ?1 tag, ?2 board, ?3 count, ?4 offset
    "SELECT e.ord, coalesce(u.nick, '') FROM entries e LEFT JOIN users u ON u.uid = e.uid "
    "WHERE e.tag = ?1 AND e.board = ?2 ORDER BY e.ord DESC, e.uid DESC LIMIT ?3 OFFSET ?4",
    // kAhead: ?1 tag, ?2 board, ?3 order, ?4 uid: the entries ranked above it
    "SELECT count(*) FROM entries WHERE tag = ?1 AND board = ?2 AND (ord > ?3 OR (ord = ?3 AND uid > ?4))",
};

void bindText(sqlite3_stmt* s, int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not live until the step.
    // Parameters count from 1, result columns from 0.
    sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int column)
{
    // The text is fetched before its byte count, since fetching may convert the value and change
    // the count. NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(s, column))) : std::string();
}

} // namespace

struct SqliteStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* statements[kStatementCount] = {};

    ~Connection()
    {
        // Statements go first: sqlite3_close refuses a connection that still has some. Both calls
        // accept null, so a connection that connect() gave up halfway is released here too.
        for (auto* s : statements) sqlite3_finalize(s);
        sqlite3_close(db);
    }

    // The statement, reset and cleared for new values.
    sqlite3_stmt* use(Statement which)
    {
        sqlite3_stmt* s = statements[which];
        sqlite3_reset(s);
        // A reset alone keeps the old bindings. Clearing them makes a parameter that is not bound
        // again NULL, which registerUser relies on.
        sqlite3_clear_bindings(s);
        return s;
    }

    // A row and a normal end both count as success; callers that need a row still compare the step
    // with SQLITE_ROW.
    bool failed(int code, const char* what)
    {
        if (code == SQLITE_DONE || code == SQLITE_ROW) return false;
        serverLog("sqlite: %s failed: %s", what, sqlite3_errmsg(db));
        return true;
    }
};

// A connection borrowed from the pool for one operation.
class SqliteStore::Lease {
public:
    // The lock covers only the pop, so opening a file does not hold up other threads. When the
    // open fails the lease is empty, and it must be tested before use.
    explicit Lease(SqliteStore& store) : store_(store)
    {
        {
            std::lock_guard lock(store_.mutex_);
            if (!store_.idle_.empty()) {
                connection_ = std::move(store_.idle_.back());
                store_.idle_.pop_back();
            }
        }
        if (!connection_) {
            std::string error;
            connection_ = store_.connect(error);
            if (!connection_) serverLog("sqlite: %s", error.c_str());
        }
    }
    ~Lease()
    {
        if (!connection_) return;
        // A statement left on a row keeps its read transaction open, and a later
        // write on this connection would then fail at once with SQLITE_BUSY.
        for (auto* s : connection_->statements) sqlite3_reset(s);
        // Column values must have been copied out by now: the reset above ends their life, and
        // another thread may take the connection next.
        std::lock_guard lock(store_.mutex_);
        store_.idle_.push_back(std::move(connection_));
    }
    Connection* operator->() { return connection_.get(); }
    explicit operator bool() const { return connection_ != nullptr; }

private:
    SqliteStore& store_;
    std::unique_ptr<Connection> connection_;
};

SqliteStore::SqliteStore(std::string path, bool fullSync) : path_(std::move(path)), fullSync_(fullSync) {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore::Connection> SqliteStore::connect(std::string& error)
{
    auto c = std::make_unique<Connection>();
    // NOMUTEX drops SQLite's own locking of the connection, which is allowed because a lease gives
    // it to one thread at a time.
    if (sqlite3_open_v2(path_.c_str(), &c->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open " + path_ + ": " + (c->db ? sqlite3_errmsg(c->db) : "out of memory");
        return nullptr;
    }
    // Set before the setup below, which may itself have to wait for another connection's lock. A
    // wait ends with SQLITE_BUSY after 10 seconds.
    sqlite3_busy_timeout(c->db, 10000);
    char* message = nullptr;
    // WAL mode is remembered by the file, but synchronous belongs to the connection, so each one
    // has to set it.
    const char* setup = fullSync_ ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                  : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    if (sqlite3_exec(c->db, setup, nullptr, nullptr, &message) != SQLITE_OK ||
        sqlite3_exec(c->db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = path_ + ": " + (message ? message : "setup failed");
        sqlite3_free(message);
        return nullptr;
    }
    // Preparing looks up the tables, so it has to follow the schema.
    for (int i = 0; i < kStatementCount; ++i) {
        if (sqlite3_prepare_v3(c->db, kStatementText[i], -1, SQLITE_PREPARE_PERSISTENT, &c->statements[i],
                               nullptr) != SQLITE_OK) {
            error = std::string("cannot prepare a statement: ") + sqlite3_errmsg(c->db);
            return nullptr;
        }
    }
    return c;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& error, bool fullSync)
{
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, fullSync));
    // Connecting once here reports an unusable path at start rather than at the first request; the
    // connection then becomes the first idle one.
    auto first = store->connect(error);
    if (!first) return nullptr;
    store->idle_.push_back(std::move(first));
    return store;
}

StoreResult SqliteStore::registerUser(const std::string& uid, const std::string& profile,
                                      const std::optional<std::string>& nick)
{
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    sqlite3_stmt* s = c->use(kRegister);
    bindText(s, 1, uid);
    // Without a nick, ?2 stays NULL: a new user gets an empty name and a known one keeps theirs.
    if (nick) bindText(s, 2, *nick);
    bindText(s, 3, profile);
    return c->failed(sqlite3_step(s), "register") ? StoreResult::Unavailable : StoreResult::Done;
}

StoreResult SqliteStore::nickName(const std::string& uid, std::string& nick)
{
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    sqlite3_stmt* s = c->use(kNick);
    bindText(s, 1, uid);
    const int step = sqlite3_step(s);
    if (c->failed(step, "nick")) return StoreResult::Unavailable;
    if (step != SQLITE_ROW) return StoreResult::UnknownUser;
    nick = columnText(s, 0);
    return StoreResult::Done;
}

StoreResult SqliteStore::setNickName(const std::string& uid, const std::string& nick)
{
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    sqlite3_stmt* s = c->use(kSetNick);
    bindText(s, 1, uid);
    bindText(s, 2, nick);
    if (c->failed(sqlite3_step(s), "rename")) return StoreResult::Unavailable;
    // An UPDATE that matches no row still succeeds, so the change count tells an unknown user.
    // Setting the same name again counts as a change.
    return sqlite3_changes(c->db) == 0 ? StoreResult::UnknownUser : StoreResult::Done;
}

StoreResult SqliteStore::submit(const std::string& uid, const BoardName& board, int64_t order, int64_t& best)
{
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    sqlite3_stmt* s = c->use(kSubmit);
    bindText(s, 1, board.tag);
    bindText(s, 2, board.board);
    bindText(s, 3, uid);
    sqlite3_bind_int64(s, 4, order);
    if (c->failed(sqlite3_step(s), "submit")) return StoreResult::Unavailable;
    // The insert has committed by now. Reading the entry back gives the best score kept, which may
    // not be the one just sent, and finds no row when the user is not registered.
    s = c->use(kEntry);
    bindText(s, 1, board.tag);
    bindText(s, 2, board.board);
    bindText(s, 3, uid);
    const int step = sqlite3_step(s);
    if (c->failed(step, "read an entry")) return StoreResult::Unavailable;
    if (step != SQLITE_ROW) return StoreResult::UnknownUser;
    best = scoreOfOrder(sqlite3_column_int64(s, 0));
    return StoreResult::Done;
}

StoreResult SqliteStore::range(const BoardName& board, int first, int last, std::vector<BoardRow>& rows)
{
    rows.clear();
    if (first < 1 || last < first) return StoreResult::Done;
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    sqlite3_stmt* s = c->use(kRange);
    bindText(s, 1, board.tag);
    bindText(s, 2, board.board);
    // Ranks 11 to 20 become LIMIT 10 OFFSET 10. A board that ends sooner gives fewer rows, and its
    // rows take ranks 11, 12 and so on from their position.
    sqlite3_bind_int(s, 3, last - first + 1);
    sqlite3_bind_int(s, 4, first - 1);
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW)
        rows.push_back(
            {first + int(rows.size()), columnText(s, 1), scoreOfOrder(sqlite3_column_int64(s, 0))});
    // A failure halfway drops the rows already read, so the caller does not take part of a page
    // for all of it.
    if (c->failed(step, "read a range")) {
        rows.clear();
        return StoreResult::Unavailable;
    }
    return StoreResult::Done;
}

StoreResult SqliteStore::standing(const std::string& uid, const BoardName& board,
                                  std::optional<Standing>& standing)
{
    standing.reset();
    Lease c(*this);
    if (!c) return StoreResult::Unavailable;
    sqlite3_stmt* s = c->use(kEntry);
    bindText(s, 1, board.tag);
    bindText(s, 2, board.board);
    bindText(s, 3, uid);
    int step = sqlite3_step(s);
    if (c->failed(step, "read an entry")) return StoreResult::Unavailable;
    if (step != SQLITE_ROW) return StoreResult::Done;
    const int64_t order = sqlite3_column_int64(s, 0);
    // kEntry is still on its row, which holds its read transaction open, so the count sees the
    // same state of the board as the order just read. Resetting it first would let a submission
    // slip in between.
    s = c->use(kAhead);
    bindText(s, 1, board.tag);
    bindText(s, 2, board.board);
    sqlite3_bind_int64(s, 3, order);
    bindText(s, 4, uid);
    step = sqlite3_step(s);
    if (c->failed(step, "count a rank") || step != SQLITE_ROW) return StoreResult::Unavailable;
    // Nobody ahead gives rank 1.
    standing = Standing{int(sqlite3_column_int64(s, 0)) + 1, scoreOfOrder(order)};
    return StoreResult::Done;
}

} // namespace leaderboard
