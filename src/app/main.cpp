// quillmoor: the game, its headless automation, and the save-file tool.
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/core/GameSettings.h"
#include "game/persistence/SaveCommand.h"
#include "game/scenes/Scenes.h"

namespace {
// `quillmoor save ...` reads the pass phrases from the settings of the data directory it works on.
int RunSave(const std::vector<std::string>& args) {
    std::filesystem::path dataDir = eng::Paths::DefaultDataDir();
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--data-dir")
            dataDir = args[i + 1];
    eng::Settings settings;
    eng::DeclareEngineSettings(settings);
    game::DeclareSettings(settings);
    if (auto error = settings.Load(dataDir / "settings.json")) {
        std::cerr << "quillmoor: " << *error << "\n";
        return 2;
    }
    game::SaveCommandConfig config;
    config.defaultDataDir = eng::Paths::DefaultDataDir();
    config.internalPassPhrase = settings.GetString(game::settings::kInternalPassPhrase);
    config.externalPassPhrase = settings.GetString(game::settings::kExternalPassPhrase);
    config.libraryName = settings.GetString(game::settings::kLibraryName);
    return game::RunSaveCommand(args, config, std::cin, std::cout, std::cerr);
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "save")
        return RunSave({args.begin() + 1, args.end()});
    return eng::AppMain(args, game::Definition());
}
