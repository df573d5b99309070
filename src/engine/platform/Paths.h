#pragma once
// Where the game keeps its files. The private data directory holds prefs, settings and the private
// save; the shared-storage root is its fourth ancestor, as on the phone, so the default desktop
// layout nests the private folder four levels inside a folder of the game's own.
#include <filesystem>

namespace eng {

class Paths final {
  public:
    Paths() = default;
    explicit Paths(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

    // $XDG_DATA_HOME (or ~/.local/share)/quillmoor/storage/Android/data/quillmoor/files
    static std::filesystem::path DefaultDataDir();

    const std::filesystem::path& DataDir() const { return dataDir_; }
    std::filesystem::path SharedStorageRoot() const;
    // Creates the data directory if needed; false when it cannot be made.
    bool EnsureDataDir() const;

  private:
    std::filesystem::path dataDir_;
};

}  // namespace eng
