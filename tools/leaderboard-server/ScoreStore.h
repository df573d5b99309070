#pragma once
// Where the service keeps its scores: the best score per name, read back best first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace lb {

struct ScoreEntry {
    std::string name;  // as stored: blanks are blanks
    int32_t score = 0;
};

// A store that cannot do its work (file, disk or server trouble); the request answers 500.
class StoreError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Empty when the operation succeeded, else why the store failed.
using StoreFailure = std::optional<std::string>;
using AddDone = std::function<void(StoreFailure)>;
using TopDone = std::function<void(std::vector<ScoreEntry>, StoreFailure)>;

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;
    // Keeps `score` for `name` only if the name is new or the score beats its stored one; returns
    // once the add is stored for good. Throws StoreError.
    virtual void Add(const std::string& name, int32_t score) = 0;
    // At most `count` entries from rank `start` on (0 is the best), best first. Throws StoreError.
    virtual std::vector<ScoreEntry> Top(int start, int count) = 0;

    // The same without holding the caller: `done` runs once, on any thread (possibly the
    // caller's, before the call returns), when the add is stored for good or has failed.
    virtual void AddAsync(std::string name, int32_t score, AddDone done);
    virtual void TopAsync(int start, int count, TopDone done);
    // Every method may be called from several threads at once.

    // A store of its own for the requests of one event loop, or nothing when this one serves
    // them all. Over Redis each loop gets its own connection, served on the loop's thread, so
    // that no request changes threads; over SQLite a reader of its own that keeps the lists it
    // read. It is destroyed on the loop's thread, before the loop ends.
    virtual std::unique_ptr<ScoreStore> ForLoop(boost::asio::io_context& loop);
};

}  // namespace lb
