#include "SqliteStore.h"

#include <sqlite3.h>

namespace lb {

namespace {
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

constexpr const char* kTop =
    "SELECT name, score FROM scores ORDER BY score DESC, seq ASC LIMIT ?2 OFFSET ?1";

// Resets a statement however the step ends, so the next use starts clean.
struct StatementUse {
    explicit StatementUse(sqlite3_stmt* s) : statement(s) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    sqlite3_stmt* statement;
};
}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + file.string() + ": " + reason);
    }
    try {
        sqlite3_busy_timeout(db_, 5000);
        Exec("PRAGMA journal_mode = WAL");
        // In WAL mode NORMAL stays consistent across a crash; only the newest commits may go.
        Exec("PRAGMA synchronous = NORMAL");
        Exec(kSchema);
        if (sqlite3_prepare_v2(db_, kAdd, -1, &add_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, kTop, -1, &top_, nullptr) != SQLITE_OK)
            Fail("prepare");
        sqlite3_stmt* maxSeq = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT COALESCE(MAX(seq), 0) FROM scores", -1, &maxSeq,
                               nullptr) != SQLITE_OK)
            Fail("prepare");
        if (sqlite3_step(maxSeq) == SQLITE_ROW)
            sequence_ = sqlite3_column_int64(maxSeq, 0);
        sqlite3_finalize(maxSeq);
    } catch (...) {
        sqlite3_finalize(add_);
        sqlite3_finalize(top_);
        sqlite3_close(db_);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(add_);
    sqlite3_finalize(top_);
    // The last connection to close checkpoints the log into the file and removes it.
    sqlite3_close(db_);
}

void SqliteStore::Fail(const char* what) const {
    throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
}

void SqliteStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw StoreError("sqlite: " + reason);
    }
}

void SqliteStore::Add(const std::string& name, int32_t score) {
    std::lock_guard lock(mutex_);
    StatementUse use(add_);
    sqlite3_bind_text(add_, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(add_, 2, score);
    sqlite3_bind_int64(add_, 3, ++sequence_);
    if (sqlite3_step(add_) != SQLITE_DONE)
        Fail("add");
}

std::vector<ScoreEntry> SqliteStore::Top(int start, int count) {
    std::lock_guard lock(mutex_);
    StatementUse use(top_);
    sqlite3_bind_int(top_, 1, start);
    sqlite3_bind_int(top_, 2, count);
    std::vector<ScoreEntry> entries;
    int rc;
    while ((rc = sqlite3_step(top_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(top_, 0));
        const int bytes = sqlite3_column_bytes(top_, 0);
        entries.push_back({std::string(text ? text : "", static_cast<size_t>(bytes)),
                           static_cast<int32_t>(sqlite3_column_int(top_, 1))});
    }
    if (rc != SQLITE_DONE)
        Fail("top");
    return entries;
}

}  // namespace lb
