#include "game/persistence/SaveLoad.h"

#include <system_error>

#include "engine/platform/Paths.h"
#include "game/persistence/SaveCipher.h"

namespace game {

namespace {

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());
    return text;
}

void EnsureFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return;  // the current folder
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw SaveError("cannot create folder " + folder.string() + ": " + ec.message());
}

}  // namespace

std::filesystem::path SharedStorageRoot(const std::filesystem::path& dataDir) {
    return eng::Paths(dataDir).SharedStorageRoot();
}

SaveFile::SaveFile(std::filesystem::path path, std::string passPhrase, std::string libraryName)
    : path_(std::move(path)), qq(std::move(passPhrase)), libraryName_(std::move(libraryName)) {}

std::filesystem::path SaveFile::UnreadableCopyPath() const {
    std::filesystem::path p = path_;
    p += kUnreadableSuffix;
    return p;
}

void SaveFile::Save(const Data& data) const {
    std::string text = EncodeSave(data, qq, libraryName_);

    // Whatever sits at the path and yields no record may still be the player's progress (a damaged
    // file, another pass phrase, a read error): keep it rather than overwrite it.
    bool keep = false;
    FileText existing = ReadWholeFile(path_, kMaxSaveFileBytes);
    switch (existing.status) {
        case FileText::Status::Missing:
            break;
        case FileText::Status::Ok: {
            std::string_view body = WithoutByteOrderMark(existing.text);
            keep = !body.empty() && !DecodeSave(body, qq);
            break;
        }
        case FileText::Status::Unreadable:
        case FileText::Status::TooLarge: {
            std::error_code ec;
            keep = std::filesystem::is_regular_file(path_, ec);
            break;
        }
    }
    WriteFileAtomic(
        path_, text,
        keep ? std::optional<std::filesystem::path>(UnreadableCopyPath()) : std::nullopt);
}

LoadResult SaveFile::LoadDetailed() const {
    LoadResult result;
    FileText file = ReadWholeFile(path_, kMaxSaveFileBytes);
    switch (file.status) {
        case FileText::Status::Missing:
            result.status = LoadResult::Status::Missing;
            return result;
        case FileText::Status::Unreadable:
            result.status = LoadResult::Status::Unreadable;
            result.error = "cannot read " + path_.string() + ": " + file.error;
            return result;
        case FileText::Status::TooLarge:
            result.status = LoadResult::Status::Undecodable;
            return result;
        case FileText::Status::Ok:
            break;
    }
    std::string_view text = WithoutByteOrderMark(file.text);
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
    if (result.status == LoadResult::Status::Unreadable)
        throw SaveError(result.error);
    return std::move(result.data);
}

void SaveStore::Save(const Data& data) const {
    EnsureFolder(file_.Path().parent_path());
    file_.Save(data);
}

std::filesystem::path SaveLoadInternal::FilePath(const std::filesystem::path& dataDir) {
    return dataDir / kSaveFileName;
}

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
