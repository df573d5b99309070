#pragma once
// The game's version, as the files that keep whole runs (replays, the best run's ghost) record
// it: a run of another version plays otherwise, so those files are read only by the same one.
// Raise it whenever play changes.
namespace game {

inline constexpr const char* kGameVersion = "1.0";

}  // namespace game
