#pragma once
// Scores in one SQLite file in WAL mode: lists never wait for an add, and a crash loses at most
// the last commits, never the file. Adds go through one connection, lists through another, and a
// third moves the log into the file in the background, so no request waits for a checkpoint.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "ScoreStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lb {

class SqliteStore final : public ScoreStore {
  public:
    // Opens or creates the file; throws StoreError with the reason.
    explicit SqliteStore(const std::filesystem::path& file);
    // Stops the background checkpoints; the last connection to close folds the log into the file.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void Add(const std::string& name, int32_t score) override;
    std::vector<ScoreEntry> Top(int start, int count) override;

  private:
    // One connection and its one prepared statement, used by one thread at a time.
    struct Connection {
        std::mutex mutex;
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        void Close();
    };
    static void Open(Connection& c, const std::filesystem::path& file, const char* statement);
    void CheckpointLoop();

    Connection writer_;
    Connection reader_;
    Connection checkpointer_;
    int64_t sequence_ = 0;  // order of arrival, which breaks ties in favour of the earlier score
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::thread checkpoints_;
};

}  // namespace lb
