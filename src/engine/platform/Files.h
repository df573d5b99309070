#pragma once
// Every file the game keeps (prefs, settings, saves) is read and written here: whole-file reads
// that tell "missing" from "unreadable", and atomic whole-file replacement. The new content goes
// to NAME.tmp.<pid> beside the target, every write checked, is flushed to the disk and only then
// renamed over NAME, and the folder is flushed: a crash or a full disk mid-write leaves the
// previous file whole.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct FileRead {
    enum class Status { Ok, Missing, Unreadable, TooLarge };
    Status status = Status::Missing;
    std::string data;   // Ok: the whole content
    std::string error;  // Unreadable: why
    bool ok() const { return status == Status::Ok; }
};

// Reads at most maxBytes; a longer file is TooLarge. Anything but a regular file (a folder, a
// FIFO, a device) is Unreadable without being opened, so a pipe that nobody writes to cannot
// block the caller.
FileRead ReadWholeFile(const std::filesystem::path& path,
                       std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Where a write to `path` lands: `path` itself, or the final target of the symbolic links at it.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

// Replaces the file at `path` with `data`. Through symbolic links the final target is replaced,
// atomically in its own folder, and the links stay; a link's target must be a regular file or a
// missing name in an existing folder, anything else (a FIFO, a socket, a device, a folder, a link
// loop) fails the write and stays as it was. The
// new file keeps the permission bits of the one it replaces; a new file is private (0600). When
// `keepAsideName` is given, the file being replaced (if any) is first renamed to that name in the
// target's folder. On failure the old file is intact, no temporary file is left, and `error` names
// the file and the reason.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& data,
                     std::string* error = nullptr,
                     const std::optional<std::string>& keepAsideName = std::nullopt);

// Removes the NAME.tmp.<pid> files beside the target of `path` whose process no longer runs: what
// a kill during a write leaves behind. Returns the paths removed.
std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace eng
