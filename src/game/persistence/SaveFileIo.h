#pragma once
// Whole-file reads that tell a missing file from an unreadable one, and atomic replacement: the
// new content goes to NAME.tmp.<pid> in the same folder, is flushed to the disk, and only then
// renamed over NAME, so a crash or a full disk mid-save leaves the previous file whole.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace game {

// A save or load that the file system refused. The message names the file and the reason.
class SaveError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct FileText {
    enum class Status { Ok, Missing, Unreadable, TooLarge };
    Status status = Status::Missing;
    std::string text;   // Ok: the whole content
    std::string error;  // Unreadable: why
};

// Reads at most maxBytes; a longer file is TooLarge (a save file is a few hundred bytes).
FileText ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces `path` with `text`. When `keepAside` is given, the file being replaced (if any) is first
// renamed to it, replacing an older copy there. Throws SaveError; on failure the old file is intact
// and no temporary file is left behind.
void WriteFileAtomic(const std::filesystem::path& path, const std::string& text,
                     const std::optional<std::filesystem::path>& keepAside = std::nullopt);

}  // namespace game
