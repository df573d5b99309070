#pragma once
// Where the service keeps its scores: the best score per name, read back best first.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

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

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;
    // Keeps `score` for `name` only if the name is new or the score beats its stored one.
    virtual void Add(const std::string& name, int32_t score) = 0;
    // At most `count` entries from rank `start` on (0 is the best), best first.
    virtual std::vector<ScoreEntry> Top(int start, int count) = 0;
    // Every method may be called from several threads at once.
};

}  // namespace lb
