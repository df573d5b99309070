/*
 * Works out where the game's files live from the environment or from the folders given to the
 * constructor; EnsureDataDir is the step that creates anything.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>

namespace eng {

std::filesystem::path Paths::DefaultDataDir() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "quillmoor" / "storage" / "Android" / "data" / "quillmoor" / "files";
}

std::filesystem::path Paths::SharedStorageRoot() const {
    auto normal = [](const std::filesystem::path& dir) {
        std::filesystem::path p = std::filesystem::absolute(dir).lexically_normal();
        // A trailing slash leaves an empty file name, which would use up one of the four steps
        // below.
        return p.has_filename() ? p : p.parent_path();
    };
    if (!sharedRoot_.empty())
        return normal(sharedRoot_);
    std::filesystem::path p = normal(dataDir_);
    // /d/storage/Android/data/quillmoor/files climbs to /d/storage.
    for (int i = 0; i < 4; ++i)
        p = p.parent_path();
    return p;
}

bool Paths::EnsureDataDir() const {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    return std::filesystem::is_directory(dataDir_, ec);
}

}  // namespace eng
