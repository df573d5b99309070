#pragma once
// `quillmoor save`: shows a save file as JSON, or writes one from JSON, for players and support.
//
//   quillmoor save show  [--store internal|external] [STORAGE OPTIONS] [FILE]
//   quillmoor save write [--store internal|external] [STORAGE OPTIONS] [FILE] < record.json
//
// The storage options (--data-dir, --shared-dir, --settings) are the game's own, read by the same
// code. Without FILE the store's own file is used (D/rchr.rrw, or .Quillmoor/rchr.rrw at the
// shared root); FILE names any save file, read or written under the chosen store's pass phrase.
// The default store is internal. Every failure is one line on `err` and a non-zero status: 2 for a
// usage error, 1 for anything else.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/platform/StorageOptions.h"
#include "game/persistence/Nrbf.h"
#include "game/persistence/SaveLoad.h"

namespace game {

struct SaveRequest {
    std::string verb;  // show, write, or help (--help or -h anywhere)
    bool external = false;
    eng::StorageOptions storage;
    std::optional<std::filesystem::path> file;
};

// `args` excludes the leading "save". Nothing, with one line on `err`, on a usage error.
std::optional<SaveRequest> ParseSaveCommand(const std::vector<std::string>& args,
                                            std::ostream& err);

// What the request runs with: where the stores are and their settings.
struct SaveCommandConfig {
    eng::Paths paths;
    std::string internalPassPhrase = kInternalPassPhrase;
    std::string externalPassPhrase = kExternalPassPhrase;
    std::string libraryName = kDefaultLibraryName;
};

int RunSaveCommand(const SaveRequest& request, const SaveCommandConfig& config, std::istream& in,
                   std::ostream& out, std::ostream& err);

// Parses and runs with the default pass phrases and library name; the data directory is
// `defaultDataDir` unless the arguments name one.
int RunSaveCommand(const std::vector<std::string>& args, const std::string& defaultDataDir,
                   std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace game
