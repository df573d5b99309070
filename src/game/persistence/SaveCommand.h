#pragma once
// `quillmoor save`: shows a save file as JSON, or writes one from JSON, for players and support.
//
//   quillmoor save show  [--store internal|external] [--data-dir D] [FILE]
//   quillmoor save write [--store internal|external] [--data-dir D] [FILE] < record.json
//
// Without FILE the store's own file is used (D/rchr.rrw, or .Quillmoor/rchr.rrw four levels above
// D); FILE names any save file, read or written under the chosen store's pass phrase. The default
// store is internal. Every failure is one line on `err` and a non-zero status: 2 for a usage error,
// 1 for anything else.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/persistence/Nrbf.h"
#include "game/persistence/SaveLoad.h"

namespace game {

struct SaveCommandConfig {
    std::filesystem::path defaultDataDir;
    std::string internalPassPhrase = kInternalPassPhrase;
    std::string externalPassPhrase = kExternalPassPhrase;
    std::string libraryName = kDefaultLibraryName;
};

// `args` excludes the leading "save".
int RunSaveCommand(const std::vector<std::string>& args, const SaveCommandConfig& config,
                   std::istream& in, std::ostream& out, std::ostream& err);

// The same with the default pass phrases and library name.
int RunSaveCommand(const std::vector<std::string>& args, const std::string& defaultDataDir,
                   std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace game
