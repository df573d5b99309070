/*
 * Keeps the best score of each name in SQLite, with one thread that writes and many connections
 * that read. Adds enter a queue under a mutex; the writer thread takes them in batches, commits
 * each batch as one transaction and then calls every add's callback with the shared outcome. Reads
 * borrow a connection from a pool, or go through a per-loop reader that reuses its recent lists
 * while the counter of board changes stands still. A second thread copies the log into the file at
 * intervals. Start and shutdown order matter: the threads start after the connections are ready
 * and are joined before these close.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <future>

namespace lb {

namespace {
// IF NOT EXISTS lets the same text run at each start. The primary key on `name` is what the
// upsert's ON CONFLICT relies on, and the index has the same order as the list query, so a list
// can be read off it without sorting.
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

// The parameters are numbered by meaning, not by place: ?1 is the start and ?2 the count, though
// LIMIT comes first in the text. A change of order here must keep the numbers bound in Read.
constexpr const char* kTop =
    "SELECT name, score FROM scores ORDER BY score DESC, seq ASC LIMIT ?2 OFFSET ?1";

// MAX over an empty table is NULL; COALESCE turns it into 0, so the first add of a new file gets
// sequence 1.
constexpr const char* kMaxSequence = "SELECT COALESCE(MAX(seq), 0) FROM scores";

constexpr auto kCheckpointInterval = std::chrono::milliseconds(500);
constexpr auto kWriterSpin = std::chrono::microseconds(50);

// sqlite3_errmsg describes the latest call on the connection, so this must run before any further
// call, such as a ROLLBACK. A null `db` is what a failed allocation in open leaves behind.
std::string Reason(sqlite3* db, const std::string& what) {
    return "sqlite " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before it is freed, and freed before the
        // throw.
        const std::string reason = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw StoreError("sqlite: " + reason);
    }
}

// The caller owns the statement and must finalize it before its connection closes.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw StoreError(Reason(db, "prepare"));
    return statement;
}

// Runs a statement that returns no rows and resets it, however the step ends.
bool Step(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // After a failed step the reset reports the same error again, so the caller can still ask
    // Reason for the cause.
    sqlite3_reset(statement);
    return done;
}

// Resets a statement however the step ends, so the next use starts clean.
struct StatementUse {
    explicit StatementUse(sqlite3_stmt* s) : statement(s) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        // The name is bound without a copy, so clearing the bindings keeps the statement from
        // holding a pointer into a batch that is about to go.
        sqlite3_clear_bindings(statement);
    }
    sqlite3_stmt* statement;
};
}  // namespace

const SqliteStatements& ServiceStatements() {
    static constexpr SqliteStatements kStatements{kSchema, kAdd, kTop};
    return kStatements;
}

void ApplyServiceSettings(sqlite3* db) {
    sqlite3_busy_timeout(db, 5000);
    Exec(db, "PRAGMA journal_mode = WAL");
    // In WAL mode NORMAL stays consistent across a crash, and a commit has reached the log file
    // when it returns: a killed process loses nothing committed, only a power cut may.
    Exec(db, "PRAGMA synchronous = NORMAL");
    // Checkpoints run in the background thread, never inside a request.
    Exec(db, "PRAGMA wal_autocheckpoint = 0");
}

SqliteStore::Connection::~Connection() {
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    // Both calls accept null, so a connection that failed halfway through Open can be destroyed
    // too.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

std::unique_ptr<SqliteStore::Connection> SqliteStore::Open(const std::filesystem::path& file,
                                                           const char* statement) {
    auto c = std::make_unique<Connection>();
    // A failed open may still leave a handle, which carries the error text. `c` owns it already,
    // so the throw closes it. NOMUTEX drops SQLite's own locking, so two threads must never use
    // one connection at the same time.
    if (sqlite3_open_v2(file.c_str(), &c->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw StoreError("cannot open " + file.string() + ": " +
                         (c->db ? sqlite3_errmsg(c->db) : "out of memory"));
    ApplyServiceSettings(c->db);
    if (statement)
        c->statement = Prepare(c->db, statement);
    return c;
}

SqliteStore::SqliteStore(const std::filesystem::path& file, GroupCommit grouping)
    : file_(file), grouping_(grouping) {
    // With a limit of 0 the writer would take empty batches and the queue would never shrink.
    grouping_.maxAdds = std::max<size_t>(grouping_.maxAdds, 1);
    try {
        writer_ = Open(file, nullptr);
        // The table must exist before the add, maximum and list statements below are prepared,
        // since preparing them looks it up.
        Exec(writer_->db, kSchema);
        writer_->statement = Prepare(writer_->db, kAdd);
        begin_ = Prepare(writer_->db, "BEGIN IMMEDIATE");
        commit_ = Prepare(writer_->db, "COMMIT");
        sqlite3_stmt* maxSeq = Prepare(writer_->db, kMaxSequence);
        // Numbering goes on from the stored maximum: with 41 in the file the next add gets 42, so
        // scores from an earlier run keep their place in a tie.
        if (sqlite3_step(maxSeq) == SQLITE_ROW)
            sequence_ = sqlite3_column_int64(maxSeq, 0);
        sqlite3_finalize(maxSeq);
        // Opens the first reader now, so a problem with it shows at start and not at the first
        // request.
        ReleaseReader(Open(file, kTop));
        checkpointer_ = Open(file, nullptr);
    } catch (...) {
        // The destructor does not run when the constructor throws, but the members are still
        // destroyed. These two raw statements have to go before `writer_` closes their connection.
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
        throw;
    }
    // The threads use the connections and statements set up above, so they start last.
    writerThread_ = std::thread([this] { WriteLoop(); });
    checkpoints_ = std::thread([this] { CheckpointLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(queueMutex_);
        // Set under the mutex so that the writer cannot test the flag, miss the change and then
        // sleep through the notification. The same holds for `stopCheckpoints_` below.
        stopping_ = true;
    }
    queued_.notify_all();
    writerThread_.join();
    {
        std::lock_guard lock(stopMutex_);
        stopCheckpoints_ = true;
    }
    stopSignal_.notify_all();
    checkpoints_.join();
    // With both threads joined nobody else uses these connections. The begin and commit statements
    // are finalized before `writer_`, which owns their connection and closes last.
    checkpointer_.reset();
    idleReaders_.clear();
    sqlite3_finalize(begin_);
    sqlite3_finalize(commit_);
    writer_.reset();
}

void SqliteStore::CheckpointLoop() {
    std::unique_lock lock(stopMutex_);
    // The wait gives up the mutex while it sleeps and returns true as soon as a stop is signalled,
    // so closing need not sit out the interval. Pages a passive checkpoint cannot copy yet are
    // left for a later round.
    while (!stopSignal_.wait_for(lock, kCheckpointInterval, [this] { return stopCheckpoints_; })) {
        // PASSIVE copies what it can without making readers or the writer wait.
        sqlite3_wal_checkpoint_v2(checkpointer_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
    }
}

void SqliteStore::AddAsync(std::string name, int32_t score, AddDone done) {
    {
        std::lock_guard lock(queueMutex_);
        if (!stopping_) {
            queue_.push_back({std::move(name), score, std::move(done)});
            waiting_.store(queue_.size(), std::memory_order_release);
            // A writer that is spinning or committing needs no signal, because it looks at
            // `queue_` under the mutex before it sleeps.
            if (writerAsleep_ && (queue_.size() == 1 || queue_.size() >= grouping_.maxAdds))
                queued_.notify_one();
            return;
        }
    }
    // Called after the mutex is released and on the caller's own thread; accepted adds are
    // answered on the writer thread.
    done("sqlite: the store is closing");
}

void SqliteStore::Add(const std::string& name, int32_t score) {
    std::promise<StoreFailure> stored;
    std::future<StoreFailure> result = stored.get_future();
    // The callback refers to the local promise, which stays alive because result.get() below
    // blocks until it has been set. Calling this from a callback on the writer thread would wait
    // for ever, as that same thread has to do the commit.
    AddAsync(name, score,
             [&stored](StoreFailure failure) { stored.set_value(std::move(failure)); });
    if (StoreFailure failure = result.get())
        throw StoreError(*failure);
}

void SqliteStore::WriteLoop() {
    std::vector<PendingAdd> batch;
    while (true) {
        // Under load the next add comes within microseconds: waiting for it awake spares it the
        // wake-up of a sleeping thread.
        const auto spinUntil = std::chrono::steady_clock::now() + kWriterSpin;
        // The counter is only a hint, read without the mutex; the decision to take adds or to
        // sleep is made on `queue_` itself.
        while (waiting_.load(std::memory_order_acquire) == 0 &&
               std::chrono::steady_clock::now() < spinUntil)
            std::this_thread::yield();
        {
            std::unique_lock lock(queueMutex_);
            writerAsleep_ = true;
            queued_.wait(lock, [this] { return !queue_.empty() || stopping_; });
            writerAsleep_ = false;
            // Empty here means stopping as well. Adds still queued at shutdown are committed
            // first, as the loop ends only once none are left.
            if (queue_.empty())
                return;
            if (grouping_.maxWait.count() > 0 && queue_.size() < grouping_.maxAdds && !stopping_)
                queued_.wait_for(lock, grouping_.maxWait, [this] {
                    return queue_.size() >= grouping_.maxAdds || stopping_;
                });
            // With the default limit of 256, a queue of 600 is taken as 256, 256 and 88, in order
            // of arrival. The swap hands the cleared batch back as the new queue, along with its
            // memory.
            if (queue_.size() <= grouping_.maxAdds) {
                batch.swap(queue_);
            } else {
                const auto end = queue_.begin() + static_cast<std::ptrdiff_t>(grouping_.maxAdds);
                batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(end));
                queue_.erase(queue_.begin(), end);
            }
            waiting_.store(queue_.size(), std::memory_order_release);
        }
        // Runs without the queue mutex, so callers can go on queueing during the disk write and
        // form the next batch.
        const StoreFailure failure = Commit(batch);
        for (PendingAdd& add : batch)
            add.done(failure);
        batch.clear();
    }
}

// All or nothing: if one add fails, the whole batch is rolled back and every add in it gets the
// same reason.
StoreFailure SqliteStore::Commit(std::vector<PendingAdd>& batch) {
    sqlite3* db = writer_->db;
    if (!Step(begin_))
        return Reason(db, "begin");
    const int64_t firstSequence = sequence_;
    sqlite3_stmt* add = writer_->statement;
    bool changed = false;
    for (const PendingAdd& a : batch) {
        StatementUse use(add);
        sqlite3_bind_text(add, 1, a.name.data(), static_cast<int>(a.name.size()), SQLITE_STATIC);
        sqlite3_bind_int(add, 2, a.score);
        // Each add uses a number, even one that does not beat the stored score. Gaps do no harm,
        // since only the order counts.
        sqlite3_bind_int64(add, 3, ++sequence_);
        if (sqlite3_step(add) != SQLITE_DONE) {
            // Copied before the ROLLBACK, which would replace the error text.
            const std::string reason = Reason(db, "add");
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sequence_ = firstSequence;
            return reason;
        }
        changed = changed || sqlite3_changes(db) > 0;  // 0: the stored score was as good
    }
    if (!Step(commit_)) {
        const std::string reason = Reason(db, "commit");
        // Some failed commits have already rolled back by themselves; autocommit is then on again
        // and there is no transaction left to end.
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sequence_ = firstSequence;
        return reason;
    }
    // Counted once per batch, and not at all when no add improved a score, so kept lists stay
    // valid. The release pairs with the acquire load in LoopReader::Top.
    if (changed)
        changes_.fetch_add(1, std::memory_order_release);
    return std::nullopt;
}

std::unique_ptr<SqliteStore::Connection> SqliteStore::AcquireReader() {
    {
        std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            std::unique_ptr<Connection> reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return reader;
        }
    }
    // Opened outside the mutex, so a slow open does not hold up others. The pool thus grows to the
    // largest number of readers in use at once and keeps them until the store closes.
    return Open(file_, kTop);
}

void SqliteStore::ReleaseReader(std::unique_ptr<Connection> reader) {
    std::lock_guard lock(readersMutex_);
    idleReaders_.push_back(std::move(reader));
}

std::vector<ScoreEntry> SqliteStore::Read(Connection& reader, int start, int count) {
    sqlite3_stmt* top = reader.statement;
    std::vector<ScoreEntry> entries;
    int rc;
    {
        StatementUse use(top);
        sqlite3_bind_int(top, 1, start);
        sqlite3_bind_int(top, 2, count);
        while ((rc = sqlite3_step(top)) == SQLITE_ROW) {
            // The pointer is good only until the next step, so the text is copied at once. The
            // length is asked for after the text, so it counts the bytes of that same form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(top, 0));
            const int bytes = sqlite3_column_bytes(top, 0);
            entries.push_back({std::string(text ? text : "", static_cast<size_t>(bytes)),
                               static_cast<int32_t>(sqlite3_column_int(top, 1))});
        }
    }
    // Any end other than DONE discards the rows read so far, so a caller never gets a partial
    // list.
    if (rc != SQLITE_DONE)
        throw StoreError(Reason(reader.db, "top"));
    return entries;
}

std::vector<ScoreEntry> SqliteStore::Top(int start, int count) {
    std::unique_ptr<Connection> reader = AcquireReader();
    try {
        std::vector<ScoreEntry> entries = Read(*reader, start, count);
        ReleaseReader(std::move(reader));
        return entries;
    } catch (const StoreError&) {
        // The statement was reset on the way out of Read, so the connection can serve again after
        // a failure.
        ReleaseReader(std::move(reader));
        throw;
    }
}

// One event loop's reads: its own connection, and the last few lists it read, each good while no
// commit has changed the board since it was read.
class SqliteStore::LoopReader final : public ScoreStore {
  public:
    explicit LoopReader(SqliteStore& store) : store_(store) {}
    ~LoopReader() override {
        if (reader_)
            store_.ReleaseReader(std::move(reader_));
    }
    LoopReader(const LoopReader&) = delete;
    LoopReader& operator=(const LoopReader&) = delete;

    void Add(const std::string& name, int32_t score) override { store_.Add(name, score); }
    void AddAsync(std::string name, int32_t score, AddDone done) override {
        store_.AddAsync(std::move(name), score, std::move(done));
    }

    std::vector<ScoreEntry> Top(int start, int count) override {
        // Taken before the read: a commit during it makes the list stale at once, never one
        // read before an answered add good.
        const uint64_t changes = store_.changes_.load(std::memory_order_acquire);
        // Only the exact range matches: a kept list of 0 to 10 does not serve a request for its
        // first 5. A hit needs neither the database nor a mutex.
        for (const Kept& kept : kept_)
            if (kept.start == start && kept.count == count && kept.changes == changes)
                return kept.entries;
        // Borrowed at the first list that has to be read and held until this reader is destroyed,
        // so a loop that only adds takes none.
        if (!reader_)
            reader_ = store_.AcquireReader();
        std::vector<ScoreEntry> entries = Read(*reader_, start, count);
        // The oldest kept list, or one of the same range, makes room.
        auto slot = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
            return k.start == start && k.count == count;
        });
        // Once four ranges are kept, the one read longest ago goes: with `stored` at 5, 6, 7 and
        // 8, a fifth range replaces 5. A hit does not renew `stored`, so age counts from the read
        // and not from the last use.
        if (slot == kept_.end() && kept_.size() < kKept)
            slot = kept_.insert(kept_.end(), Kept{});
        else if (slot == kept_.end())
            slot = std::min_element(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) {
                return a.stored < b.stored;
            });
        *slot = {start, count, changes, ++stored_, entries};
        return entries;
    }

  private:
    // A game asks for a list or two; a few more leave room for other clients.
    static constexpr size_t kKept = 4;
    struct Kept {
        int start = 0;
        int count = 0;
        uint64_t changes = 0;
        uint64_t stored = 0;  // when, for making room
        std::vector<ScoreEntry> entries;
    };

    // Not owned: the store must outlive this reader, whose destructor hands its connection back.
    // The members below have no lock, so one reader belongs to one thread.
    SqliteStore& store_;
    std::unique_ptr<Connection> reader_;
    std::vector<Kept> kept_;
    uint64_t stored_ = 0;
};

std::unique_ptr<ScoreStore> SqliteStore::ForLoop(boost::asio::io_context&) {
    return std::make_unique<LoopReader>(*this);
}

}  // namespace lb
