/*
 * Carries out one save command: the arguments are parsed, the settings are loaded from the storage
 * they name, and the request runs with the pass phrases and library name found there.
 */
#include "game/core/SaveTool.h"

#include "engine/app/CommandLine.h"
#include "engine/platform/Settings.h"
#include "game/core/GameSettings.h"
#include "game/persistence/SaveCommand.h"

namespace game {

int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    std::optional<SaveRequest> request = ParseSaveCommand(args, err);
    if (!request)
        return 2;
    // Help is answered before the settings are loaded, with an empty configuration, so a settings
    // error cannot keep it from being shown.
    if (request->verb == "help")
        return RunSaveCommand(*request, {}, in, out, err);
    SaveCommandConfig config;
    config.paths = eng::PathsFor(request->storage);
    eng::Settings values;
    if (int code =
            eng::LoadSettings(request->storage, config.paths, settings::Declare, values, err))
        return code;
    config.internalPassPhrase = values.GetString(settings::kInternalPassPhrase);
    config.externalPassPhrase = values.GetString(settings::kExternalPassPhrase);
    config.libraryName = values.GetString(settings::kLibraryName);
    return RunSaveCommand(*request, config, in, out, err);
}

}  // namespace game
