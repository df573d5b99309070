/*
 * Reads and writes one encoded record per file, setting aside an existing file that it cannot
 * decode. SaveStore::Save makes the folder and passes on to SaveFile::Save, which encodes the
 * record, examines what already sits at the target, and replaces it in one atomic write that can
 * also keep the old file under a timed name. Surplus copies are removed only after that write
 * succeeds. Loading runs the other way: LoadDetailed sorts the outcome into a status, and Load
 * narrows that to a record, nothing or a SaveError.
 */
#include "game/persistence/SaveLoad.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/persistence/SaveCipher.h"

namespace game {

namespace {

// The result is a view into the caller's text, which must outlive it. Text shorter than the mark
// is fine, since substr clamps its length; text that is only the mark comes back empty.
std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());
    return text;
}

// A folder that already exists is not an error, so this can run before each save.
void EnsureFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return;  // the current folder
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw SaveError("cannot create folder " + folder.string() + ": " + ec.message());
}

// NAME.unreadable.<UTC time>, beside the file; further copies within the same second get -002,
// -003... after the highest taken, so that the names sort in the order the copies were made.
std::string FreeCopyName(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    // The stamp has a fixed width of 16 characters, such as 20300102T030405Z, so sorting by name
    // also sorts by time.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.filename().string() + kUnreadableSuffix + "." + stamp;
    // Zero means that no copy has this second's stamp, 1 that the plain name is taken, and a
    // higher number is the largest counter found. If the folder cannot be opened for listing, it
    // stays zero and the plain name is used.
    int taken = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name == base)
            taken = std::max(taken, 1);
        else if (name.size() == base.size() + 4 && name.rfind(base + "-", 0) == 0)
            taken = std::max(taken, std::atoi(name.c_str() + base.size() + 1));
    }
    if (taken == 0)
        return base;
    // With only the plain name taken, 1 + 1 gives "2", padded with two zeros to -002; after -012
    // comes -013.
    std::string counter = std::to_string(taken + 1);
    return base + "-" + std::string(counter.size() < 3 ? 3 - counter.size() : 0, '0') + counter;
}

// Keeps the newest kKeptUnreadableCopies copies of `file` set aside; an unstamped copy of an older
// version of the game counts as the oldest.
void RemoveOldCopies(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + kUnreadableSuffix;
    std::vector<std::filesystem::path> copies;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            copies.push_back(entry.path());
    if (copies.size() <= kKeptUnreadableCopies)
        return;
    // All paths share one folder, so their names decide the order. An unstamped name is a prefix
    // of the stamped ones and sorts before them.
    std::sort(copies.begin(), copies.end());
    // With seven copies and a limit of five, indexes 0 and 1 go, and 2 + 5 ends the loop.
    for (std::size_t i = 0; i + kKeptUnreadableCopies < copies.size(); ++i) {
        std::error_code removeError;
        // A copy that cannot be removed is passed over without failing the save, and is counted
        // again the next time.
        if (std::filesystem::remove(copies[i], removeError))
            eng::LogLine("removed the oldest unreadable copy " + copies[i].string());
    }
}

}  // namespace

std::filesystem::path SharedStorageRoot(const std::filesystem::path& dataDir) {
    return eng::Paths(dataDir).SharedStorageRoot();
}

SaveFile::SaveFile(std::filesystem::path path, std::string passPhrase, std::string libraryName)
    : path_(std::move(path)), qq(std::move(passPhrase)), libraryName_(std::move(libraryName)) {}

std::optional<std::filesystem::path> SaveFile::Save(const Data& data) const {
    // Encoding comes first, so a failure there happens before the disk is touched.
    std::string text = EncodeSave(data, qq, libraryName_);
    // The folder of the resolved target, not that of a link, is where copies are named, looked for
    // and pruned.
    const std::filesystem::path target = eng::ResolveLinks(path_);

    // Whatever sits at the path and yields no record may still be the player's progress (a damaged
    // file, another pass phrase, a read error): keep it rather than overwrite it.
    bool keep = false;
    eng::FileRead existing = eng::ReadWholeFile(target, kMaxSaveFileBytes);
    switch (existing.status) {
        case eng::FileRead::Status::Missing:
            break;
        case eng::FileRead::Status::Ok: {
            std::string_view body = WithoutByteOrderMark(existing.data);
            // Decoding uses this file's own pass phrase, so a good save from the other store is
            // also kept. A file that is empty or holds only a byte order mark has nothing to keep.
            keep = !body.empty() && !DecodeSave(body, qq);
            break;
        }
        case eng::FileRead::Status::Unreadable:
        case eng::FileRead::Status::TooLarge: {
            std::error_code ec;
            // Only a regular file is worth a copy; a folder at the path, or a failed check, gives
            // false.
            keep = std::filesystem::is_regular_file(target, ec);
            break;
        }
    }
    const std::optional<std::string> copyName =
        keep ? std::optional<std::string>(FreeCopyName(target)) : std::nullopt;
    std::string error;
    // Throwing here skips the pruning below, so a failed write never costs an older copy.
    if (!eng::WriteFileAtomic(path_, text, &error, copyName))
        throw SaveError(error);
    if (!copyName)
        return std::nullopt;
    const std::filesystem::path copy = target.parent_path() / *copyName;
    eng::LogLine(path_.string() + " held no record the game could read; kept as " + copy.string());
    RemoveOldCopies(target);
    return copy;
}

std::vector<std::filesystem::path> SaveFile::RemoveStaleTemporaries() const {
    std::vector<std::filesystem::path> removed = eng::RemoveStaleTemporaries(path_);
    for (const auto& file : removed)
        eng::LogLine("removed " + file.string() + ", left by an interrupted save");
    return removed;
}

LoadResult SaveFile::LoadDetailed() const {
    LoadResult result;
    eng::FileRead file = eng::ReadWholeFile(path_, kMaxSaveFileBytes);
    switch (file.status) {
        case eng::FileRead::Status::Missing:
            result.status = LoadResult::Status::Missing;
            return result;
        case eng::FileRead::Status::Unreadable:
            result.status = LoadResult::Status::Unreadable;
            result.error = "cannot read " + path_.string() + ": " + file.error;
            return result;
        case eng::FileRead::Status::TooLarge:
            // An oversized file exists but is not decoded, so it counts as holding no record
            // rather than as a read error.
            result.status = LoadResult::Status::Undecodable;
            return result;
        case eng::FileRead::Status::Ok:
            break;
    }
    std::string_view text = WithoutByteOrderMark(file.data);
    if (text.empty()) {
        result.status = LoadResult::Status::Empty;
        return result;
    }
    result.data = DecodeSave(text, qq);
    result.status = result.data ? LoadResult::Status::Loaded : LoadResult::Status::Undecodable;
    return result;
}

std::optional<Data> SaveFile::Load() const {
    LoadResult result = LoadDetailed();
    // Only this status throws, so a caller cannot mistake a save that could not be read for a
    // first start.
    if (result.status == LoadResult::Status::Unreadable)
        throw SaveError(result.error);
    return std::move(result.data);
}

std::optional<std::filesystem::path> SaveStore::Save(const Data& data) const {
    // The folder must exist before SaveFile::Save, which does not create it.
    EnsureFolder(file_.Path().parent_path());
    return file_.Save(data);
}

std::filesystem::path SaveLoadInternal::FilePath(const std::filesystem::path& dataDir) {
    return dataDir / kSaveFileName;
}

// FilePath is static, so it can supply the path before the base class is constructed.
SaveLoadInternal::SaveLoadInternal(const SaveLoadInternalConfig& config)
    : SaveStore(FilePath(config.dataDir), config.passPhrase, config.libraryName) {}

std::filesystem::path SaveLoadExternal::FilePath(const std::filesystem::path& dataDir,
                                                 const std::filesystem::path& sharedRoot) {
    return eng::Paths(dataDir, sharedRoot).SharedStorageRoot() / kSharedFolderName / kSaveFileName;
}

SaveLoadExternal::SaveLoadExternal(const SaveLoadExternalConfig& config)
    : SaveStore(FilePath(config.dataDir, config.sharedRoot), config.passPhrase,
                config.libraryName) {}

}  // namespace game
