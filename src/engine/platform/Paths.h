#pragma once
// Where the game keeps its files. The private data directory holds prefs, settings and the private
// save; the shared-storage root is its fourth ancestor, as on the phone, so the default desktop
// layout nests the private folder four levels inside a folder of the game's own. A player who
// moves the data folder can name the shared root instead.
#include <filesystem>

namespace eng {

class Paths final {
  public:
    Paths() = default;
    // `sharedRoot` names the shared-storage root; empty: the fourth ancestor of `dataDir`.
    explicit Paths(std::filesystem::path dataDir, std::filesystem::path sharedRoot = {})
        : dataDir_(std::move(dataDir)), sharedRoot_(std::move(sharedRoot)) {}

    // $XDG_DATA_HOME (or ~/.local/share)/quillmoor/storage/Android/data/quillmoor/files
    static std::filesystem::path DefaultDataDir();

    const std::filesystem::path& DataDir() const { return dataDir_; }
    std::filesystem::path SharedStorageRoot() const;
    // Creates the data directory if needed; false when it cannot be made.
    bool EnsureDataDir() const;

  private:
    std::filesystem::path dataDir_;
    std::filesystem::path sharedRoot_;
};

}  // namespace eng
