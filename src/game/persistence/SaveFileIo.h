#pragma once
// The failure of a save or load that the file system refused (the reads and atomic writes
// themselves are the engine's, shared with every other file the game keeps).
#include <stdexcept>

namespace game {

// The message names the file and the reason.
class SaveError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
