#pragma once
// Scores in one SQLite file in WAL mode: lists never wait for an add, and a crash loses at most
// the last commits, never the file. Adds go to one writer thread, which commits the adds that
// arrived together in one transaction (group commit) and answers each only after its transaction
// committed; lists read through a pool of connections of their own, one per concurrent reader;
// another connection moves the log into the file in the background, so no request waits for a
// checkpoint. The service owns its file: each event loop keeps the lists it read until a commit
// changes the board, which it learns before that commit's adds are answered.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ScoreStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lb {

// How adds are grouped: a transaction takes the adds that wait when the writer is free, at most
// `maxAdds`; with a `maxWait`, a transaction that is not full yet waits for more adds up to that
// long after its first one.
struct GroupCommit {
    size_t maxAdds = 256;
    std::chrono::microseconds maxWait{0};
};

// The connection settings the service writes with (WAL, synchronous NORMAL, checkpoints left to
// the background) and its statements, so that a benchmark can measure SQLite alone doing the
// same work.
void ApplyServiceSettings(sqlite3* db);
struct SqliteStatements {
    const char* schema;
    const char* add;  // ?1 name, ?2 score, ?3 order of arrival
    const char* top;  // ?1 start, ?2 count
};
const SqliteStatements& ServiceStatements();

class SqliteStore final : public ScoreStore {
  public:
    // Opens or creates the file; throws StoreError with the reason.
    explicit SqliteStore(const std::filesystem::path& file, GroupCommit grouping = {});
    // Commits the adds still waiting, stops the background checkpoints; the last connection to
    // close folds the log into the file.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void Add(const std::string& name, int32_t score) override;
    std::vector<ScoreEntry> Top(int start, int count) override;
    void AddAsync(std::string name, int32_t score, AddDone done) override;
    // A reader of its own with the loop's lists kept; adds go to this store's writer.
    std::unique_ptr<ScoreStore> ForLoop(boost::asio::io_context& loop) override;

  private:
    class LoopReader;
    // One connection and its one prepared statement, used by one thread at a time.
    struct Connection {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        ~Connection();
    };
    struct PendingAdd {
        std::string name;
        int32_t score;
        AddDone done;
    };
    static std::unique_ptr<Connection> Open(const std::filesystem::path& file,
                                            const char* statement);
    static std::vector<ScoreEntry> Read(Connection& reader, int start, int count);
    std::unique_ptr<Connection> AcquireReader();
    void ReleaseReader(std::unique_ptr<Connection> reader);
    void WriteLoop();
    StoreFailure Commit(std::vector<PendingAdd>& batch);
    void CheckpointLoop();

    std::filesystem::path file_;
    GroupCommit grouping_;
    std::unique_ptr<Connection> writer_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    std::unique_ptr<Connection> checkpointer_;
    int64_t sequence_ = 0;  // order of arrival, which breaks ties in favour of the earlier score
    // Commits that changed the board; counted after the commit and before its adds are answered.
    std::atomic<uint64_t> changes_ = 0;

    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::vector<PendingAdd> queue_;
    std::atomic<size_t> waiting_ = 0;  // queue_'s size, for the writer to watch without the lock
    bool writerAsleep_ = false;
    bool stopping_ = false;

    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Connection>> idleReaders_;

    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopCheckpoints_ = false;
    std::thread writerThread_;
    std::thread checkpoints_;
};

}  // namespace lb
