#pragma once
// A fresh folder per test, removed afterwards. path() lies four levels inside the folder of its
// own, as the phone's private data folder lies in shared storage: a data folder made from it has
// its shared-storage root (its fourth ancestor) at root(), so no test writes above its own folder.
#include <filesystem>
#include <random>
#include <string>

namespace testing_support {

class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() /
                ("quill-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        path_ = root_ / "Android" / "data" / "quillmoor" / "files";
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // The shared-storage root of path(): everything a test writes stays inside it.
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path root_;
    std::filesystem::path path_;
};

}  // namespace testing_support
