#pragma once
// The best run's path, kept beside the save as one file (ghost.json in the data folder) so later
// runs can race it. JSON: the file's format, the game's version, the run's distance, and where the
// player was in each frame of the run from the launch on, in centimetres (x and y in turn).
// Written whole and atomically, through the same file layer as the save (a browser's IndexedDB
// too).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct GhostRun {
    float distance = 0;
    std::vector<eng::Vec2> path;  // one place a frame
};

class GhostFile final {
  public:
    static constexpr int kFormat = 1;
    static constexpr const char* kFileName = "ghost.json";
    // Half an hour of frames: longer runs keep their first half hour, and the ghost stops there.
    static constexpr size_t kMaxFrames = 60 * 60 * 30;

    GhostFile(const std::filesystem::path& dataDir, std::string gameVersion)
        : path_(dataDir / kFileName), gameVersion_(std::move(gameVersion)) {}

    // The best run; nothing when there is no file, and nothing with one log line naming the file
    // when it is of another format or game version or does not read (the next best run replaces
    // it).
    std::optional<GhostRun> Load() const;
    // Replaces the file; false with one log line when it cannot be written.
    bool Save(const GhostRun& run) const;
    const std::filesystem::path& path() const { return path_; }

    // The file's text for a run, and the run from a text (nothing, with the reason, when it is
    // not one of this version's).
    std::string Encode(const GhostRun& run) const;
    std::optional<GhostRun> Decode(const std::string& text, std::string* why) const;

  private:
    std::filesystem::path path_;
    std::string gameVersion_;
};

}  // namespace game
