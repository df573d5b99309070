#pragma once
// The two save stores. Both keep one record in a file named rchr.rrw through the same pipeline
// (MS-NRBF stream, AES-256-ECB under the SHA-256 of a pass phrase, Base64 text) and differ only in
// their pass phrase and folder: the private store uses the data directory, the shared store a
// hidden folder at the shared-storage root, four levels above the data directory. A file written
// by one store is never read by the other.
//
// Saves replace the file atomically (through a symbolic link, its target, keeping the file's
// mode); a file that exists but yields no record is kept beside the new one as
// rchr.rrw.unreadable.<UTC time> rather than silently destroyed, the newest few of them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/Data.h"
#include "game/persistence/Nrbf.h"
#include "game/persistence/SaveFileIo.h"

namespace game {

// The stores' default pass phrases, in UTF-8 (the first carries two pound signs, U+00A3).
inline constexpr const char* kInternalPassPhrase =
    "Pwenta8~!Rostig5%\xC2\xA3Lmavu63];*Quorrelind72<\xC2\xA3)?=41@";
inline constexpr const char* kExternalPassPhrase = "Zq5!pe%Lum&*rat2Vy6Kx&Bo9<^tide3Fm2Ga7]{;@!";

inline constexpr const char* kSaveFileName = "rchr.rrw";
inline constexpr const char* kSharedFolderName = ".Quillmoor";
inline constexpr const char* kUnreadableSuffix = ".unreadable";
inline constexpr std::size_t kKeptUnreadableCopies = 5;

// A save file is a few hundred bytes; anything past this is not one of ours.
inline constexpr std::size_t kMaxSaveFileBytes = 16u << 20;

// The folder four levels above the data directory (stopping at the file-system root).
std::filesystem::path SharedStorageRoot(const std::filesystem::path& dataDir);

struct LoadResult {
    enum class Status {
        Loaded,
        Missing,      // no file: a first start
        Empty,        // a file with no text
        Undecodable,  // text that does not carry a record under this pass phrase
        Unreadable,   // the file system refused to read the file
    };
    Status status = Status::Missing;
    std::optional<Data> data;  // Loaded only
    std::string error;         // Unreadable only: the file and the reason
};

// One save file at a given path under one pass phrase: the pipeline both stores share.
class SaveFile final {
  public:
    SaveFile(std::filesystem::path path, std::string passPhrase,
             std::string libraryName = kDefaultLibraryName);

    // Throws SaveError when the file system refuses; the previous file is then intact. The folder
    // must exist. Returns where the replaced file was kept, when it held no record (and logs it).
    std::optional<std::filesystem::path> Save(const Data& data) const;
    // Removes the temporary files that interrupted saves left (logging each); what went.
    std::vector<std::filesystem::path> RemoveStaleTemporaries() const;
    // Never throws.
    LoadResult LoadDetailed() const;
    // The record; nothing for a missing, empty or undecodable file. Throws SaveError when the file
    // exists but cannot be read.
    std::optional<Data> Load() const;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::string qq;  // the pass phrase; never printed
    std::string libraryName_;
};

struct SaveLoadInternalConfig {
    std::filesystem::path dataDir;  // the private data directory
    std::string passPhrase = kInternalPassPhrase;
    std::string libraryName = kDefaultLibraryName;
};

struct SaveLoadExternalConfig {
    std::filesystem::path dataDir;  // the private data directory
    std::string passPhrase = kExternalPassPhrase;
    std::string libraryName = kDefaultLibraryName;
    std::filesystem::path sharedRoot{};  // empty: four levels above dataDir
};

// What both stores share: one save file, whose folder is made on the first save.
class SaveStore {
  public:
    // Creates the file's folder (and its parents) when missing. Throws SaveError.
    std::optional<std::filesystem::path> Save(const Data& data) const;
    std::optional<Data> Load() const { return file_.Load(); }
    LoadResult LoadDetailed() const { return file_.LoadDetailed(); }
    const SaveFile& File() const { return file_; }

  protected:
    SaveStore(std::filesystem::path path, std::string passPhrase, std::string libraryName)
        : file_(std::move(path), std::move(passPhrase), std::move(libraryName)) {}

  private:
    SaveFile file_;
};

// The private store: DATA_DIR/rchr.rrw.
class SaveLoadInternal final : public SaveStore {
  public:
    explicit SaveLoadInternal(const SaveLoadInternalConfig& config);
    static std::filesystem::path FilePath(const std::filesystem::path& dataDir);
};

// The shared store: SHARED_ROOT/.Quillmoor/rchr.rrw.
class SaveLoadExternal final : public SaveStore {
  public:
    explicit SaveLoadExternal(const SaveLoadExternalConfig& config);
    static std::filesystem::path FilePath(const std::filesystem::path& dataDir,
                                          const std::filesystem::path& sharedRoot = {});
};

}  // namespace game
