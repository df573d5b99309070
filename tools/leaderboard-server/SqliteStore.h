#pragma once
// Scores in one SQLite file in WAL mode: readers never wait for the writer, and a crash loses at
// most the last commits, never the file.
#include <filesystem>
#include <mutex>

#include "ScoreStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lb {

class SqliteStore final : public ScoreStore {
  public:
    // Opens or creates the file; throws StoreError with the reason.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void Add(const std::string& name, int32_t score) override;
    std::vector<ScoreEntry> Top(int start, int count) override;

  private:
    void Exec(const char* sql);
    [[noreturn]] void Fail(const char* what) const;

    // One connection, its statements prepared once; a mutex keeps it to one thread at a time.
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* add_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
    int64_t sequence_ = 0;  // order of arrival, which breaks ties in favour of the earlier score
};

}  // namespace lb
