#pragma once
// The command-line options that say where the game keeps its files, read the same way by the game
// and by `quillmoor save`:
//   --data-dir DIR     the private data directory (default: Paths::DefaultDataDir())
//   --shared-dir DIR   the shared-storage root (default: four levels above the data directory)
//   --settings FILE    the settings file (default: settings.json in the data directory)
// Every option with a value takes it as `--name value` or `--name=value`; an empty value is
// refused (an empty data folder would otherwise mean the real one).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"

namespace eng {

struct StorageOptions {
    std::string dataDir;       // empty: the default
    std::string sharedDir;     // empty: four levels above the data directory
    std::string settingsFile;  // empty: settings.json in the data directory
};

// One option on the command line, "--name=value" split into its two parts.
struct OptionAt {
    std::string name;
    std::optional<std::string> inlineValue;
};
OptionAt SplitOption(const std::string& arg);
// The option's value: its inline part or the next argument (moving i past it). Nothing, with the
// reason in `problem`, when it is missing or empty.
std::optional<std::string> TakeOptionValue(const std::vector<std::string>& args, std::size_t& i,
                                           const OptionAt& option, std::string& problem);

// Looks at args[i]: Taken moves i past the value; Refused leaves the reason in `problem`.
enum class OptionRead { Taken, NotThis, Refused };
OptionRead ReadStorageOption(const std::vector<std::string>& args, std::size_t& i,
                             StorageOptions& options, std::string& problem);

Paths PathsFor(const StorageOptions& options);
std::filesystem::path SettingsFileFor(const StorageOptions& options, const Paths& paths);

}  // namespace eng
