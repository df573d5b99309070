/*
 * Keeps the scores in a SQLite table through three connections to the same file: one for adds, one
 * for lists and one for checkpoints. Add and Top each lock their own connection, bind values to
 * its prepared statement and step it, so the two do not block each other. A background thread
 * copies the write-ahead log into the file every half second until the destructor stops it. Each
 * add gets a rising sequence number, which ranks equal scores by arrival.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include <chrono>

namespace lb {

namespace {
// The index has the same order as the ORDER BY in kTop, so a list can be read from it without
// sorting. IF NOT EXISTS matters because every connection runs this schema.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    "  name TEXT PRIMARY KEY NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  seq INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (score DESC, seq ASC);";

// Only a better score replaces a stored one; a tie keeps the earlier holder's place.
constexpr const char* kAdd =
    "INSERT INTO scores (name, score, seq) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (name) DO UPDATE SET score = excluded.score, seq = excluded.seq "
    "WHERE excluded.score > scores.score";

// The parameters are numbered in the order of Top's arguments, start as ?1 and count as ?2,
// although LIMIT comes first in the SQL.
constexpr const char* kTop =
    "SELECT name, score FROM scores ORDER BY score DESC, seq ASC LIMIT ?2 OFFSET ?1";

// MAX over an empty table is NULL, which COALESCE turns into 0.
constexpr const char* kMaxSequence = "SELECT COALESCE(MAX(seq), 0) FROM scores";

constexpr auto kCheckpointInterval = std::chrono::milliseconds(500);

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError("sqlite " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is allocated by SQLite, so it is copied and freed before the throw.
        const std::string reason = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw StoreError("sqlite: " + reason);
    }
}

// Resets a statement however the step ends, so the next use starts clean.
struct StatementUse {
    explicit StatementUse(sqlite3_stmt* s) : statement(s) {}
    ~StatementUse() {
        // A SELECT left without a reset could keep its read transaction open, and checkpoints
        // could not move past that snapshot.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    sqlite3_stmt* statement;
};
}  // namespace

void SqliteStore::Connection::Close() {
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    // Both calls accept null, so Close also works on a connection that was never opened or is
    // already closed.
    sqlite3_finalize(statement);
    statement = nullptr;
    sqlite3_close(db);
    db = nullptr;
}

void SqliteStore::Open(Connection& c, const std::filesystem::path& file, const char* statement) {
    // NOMUTEX turns off SQLite's own locking per connection, so each connection must stay with one
    // thread at a time: Connection::mutex sees to that for writer and reader, and only the
    // background thread uses the checkpointer once it runs.
    if (sqlite3_open_v2(file.c_str(), &c.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open may still leave a handle, which holds the reason and has to be closed, so
        // the text is copied first.
        const std::string reason = c.db ? sqlite3_errmsg(c.db) : "out of memory";
        c.Close();
        throw StoreError("cannot open " + file.string() + ": " + reason);
    }
    // Waits up to five seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(c.db, 5000);
    Exec(c.db, "PRAGMA journal_mode = WAL");
    // In WAL mode NORMAL stays consistent across a crash; only the newest commits may go.
    Exec(c.db, "PRAGMA synchronous = NORMAL");
    // Checkpoints run in the background thread, never inside a request.
    Exec(c.db, "PRAGMA wal_autocheckpoint = 0");
    Exec(c.db, kSchema);
    // The checkpointer passes no statement. A failure from here on leaves the connection open for
    // the constructor's catch block to close.
    if (statement && sqlite3_prepare_v2(c.db, statement, -1, &c.statement, nullptr) != SQLITE_OK)
        Fail(c.db, "prepare");
}

SqliteStore::SqliteStore(const std::filesystem::path& file) {
    // The destructor does not run when a constructor throws, so the connections opened so far are
    // closed here.
    try {
        Open(writer_, file, kAdd);
        Open(reader_, file, kTop);
        Open(checkpointer_, file, nullptr);
        sqlite3_stmt* maxSeq = nullptr;
        if (sqlite3_prepare_v2(reader_.db, kMaxSequence, -1, &maxSeq, nullptr) != SQLITE_OK)
            Fail(reader_.db, "prepare");
        if (sqlite3_step(maxSeq) == SQLITE_ROW)
            sequence_ = sqlite3_column_int64(maxSeq, 0);
        sqlite3_finalize(maxSeq);
    } catch (...) {
        writer_.Close();
        reader_.Close();
        checkpointer_.Close();
        throw;
    }
    // Started last, when nothing more can fail in the setup and the checkpointer is open.
    checkpoints_ = std::thread([this] { CheckpointLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(stopMutex_);
        // Set under the mutex so that the loop cannot miss the signal between testing the flag and
        // going to sleep.
        stopping_ = true;
    }
    stopSignal_.notify_all();
    // The thread must have ended before its connection is closed below.
    checkpoints_.join();
    checkpointer_.Close();
    reader_.Close();
    writer_.Close();
}

void SqliteStore::CheckpointLoop() {
    std::unique_lock lock(stopMutex_);
    // wait_for gives the value of the predicate: false after 500 ms without a stop, which runs a
    // checkpoint, and true once stopping_ is set, which ends the loop. The mutex is free during
    // the wait but held during a checkpoint, so the destructor waits for one in progress.
    while (!stopSignal_.wait_for(lock, kCheckpointInterval, [this] { return stopping_; })) {
        // PASSIVE copies what it can without making readers or the writer wait.
        sqlite3_wal_checkpoint_v2(checkpointer_.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
    }
}

void SqliteStore::Add(const std::string& name, int32_t score) {
    std::lock_guard lock(writer_.mutex);
    // Declared after the lock and so destroyed before it, which means the statement is reset while
    // the mutex is still held.
    StatementUse use(writer_.statement);
    sqlite3_bind_text(writer_.statement, 1, name.data(), static_cast<int>(name.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(writer_.statement, 2, score);
    // Guarded by the writer's mutex. A number is used up even when the stored score stays, which
    // does no harm because only the order counts.
    sqlite3_bind_int64(writer_.statement, 3, ++sequence_);
    // DONE comes back both when the score was written and when the better stored one was kept.
    if (sqlite3_step(writer_.statement) != SQLITE_DONE)
        Fail(writer_.db, "add");
}

std::vector<ScoreEntry> SqliteStore::Top(int start, int count) {
    std::lock_guard lock(reader_.mutex);
    sqlite3_stmt* top = reader_.statement;
    StatementUse use(top);
    sqlite3_bind_int(top, 1, start);
    sqlite3_bind_int(top, 2, count);
    std::vector<ScoreEntry> entries;
    int rc;
    while ((rc = sqlite3_step(top)) == SQLITE_ROW) {
        // The text belongs to SQLite and is valid only until the next step, so it is copied into
        // the entry. The byte count is asked for after the text, as it refers to that converted
        // form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(top, 0));
        const int bytes = sqlite3_column_bytes(top, 0);
        entries.push_back({std::string(text ? text : "", static_cast<size_t>(bytes)),
                           static_cast<int32_t>(sqlite3_column_int(top, 1))});
    }
    // The loop also ends on an error, and then the partial list is dropped instead of being
    // returned as complete.
    if (rc != SQLITE_DONE)
        Fail(reader_.db, "top");
    return entries;
}

}  // namespace lb
