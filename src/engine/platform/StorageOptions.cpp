/*
 * Turns command-line arguments into StorageOptions, then those into paths. ReadStorageOption
 * splits one argument, picks the field it names and stores the value there; PathsFor must come
 * before SettingsFileFor, which falls back on its data directory.
 */
#include "engine/platform/StorageOptions.h"

namespace eng {

OptionAt SplitOption(const std::string& arg) {
    const std::size_t eq = arg.find('=');
    // rfind from position 0 can match only at the start, so this tests the prefix. The first '='
    // splits: "--settings=a=b" has the value "a=b".
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos)
        return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

std::optional<std::string> TakeOptionValue(const std::vector<std::string>& args, std::size_t& i,
                                           const OptionAt& option, std::string& problem) {
    std::optional<std::string> value = option.inlineValue;
    // "--data-dir=" has an inline value that is empty, not absent, so the next argument is not
    // taken and the option is refused. Otherwise i ends on the value itself, ready for a loop's
    // own increment.
    if (!value && i + 1 < args.size())
        value = args[++i];
    if (!value || value->empty()) {
        problem = option.name + " needs a value";
        return std::nullopt;
    }
    return value;
}

OptionRead ReadStorageOption(const std::vector<std::string>& args, std::size_t& i,
                             StorageOptions& options, std::string& problem) {
    const OptionAt option = SplitOption(args[i]);
    std::string* target = option.name == "--data-dir"     ? &options.dataDir
                          : option.name == "--shared-dir" ? &options.sharedDir
                          : option.name == "--settings"   ? &options.settingsFile
                                                          : nullptr;
    // Decided before a value is taken, so i and problem stay untouched for whoever tries the
    // argument next.
    if (!target)
        return OptionRead::NotThis;
    std::optional<std::string> value = TakeOptionValue(args, i, option, problem);
    if (!value)
        return OptionRead::Refused;
    *target = std::move(*value);
    return OptionRead::Taken;
}

Paths PathsFor(const StorageOptions& options) {
    return Paths(
        options.dataDir.empty() ? Paths::DefaultDataDir() : std::filesystem::path(options.dataDir),
        options.sharedDir);
}

std::filesystem::path SettingsFileFor(const StorageOptions& options, const Paths& paths) {
    return options.settingsFile.empty() ? paths.DataDir() / "settings.json"
                                        : std::filesystem::path(options.settingsFile);
}

}  // namespace eng
