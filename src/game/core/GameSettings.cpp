#include "game/core/GameSettings.h"

#include "engine/platform/Services.h"

namespace game::settings {

void Declare(eng::Settings& s) {
    s.Declare(kInternalPassPhrase, game::kInternalPassPhrase);
    s.Declare(kExternalPassPhrase, game::kExternalPassPhrase);
    s.Declare(kLibraryName, game::kDefaultLibraryName);
}

SaveLoadInternalConfig InternalStore(const eng::Services& services) {
    SaveLoadInternalConfig c;
    c.dataDir = services.paths.DataDir();
    c.passPhrase = services.settings.GetString(kInternalPassPhrase);
    c.libraryName = services.settings.GetString(kLibraryName);
    return c;
}

SaveLoadExternalConfig ExternalStore(const eng::Services& services) {
    SaveLoadExternalConfig c;
    c.dataDir = services.paths.DataDir();
    c.passPhrase = services.settings.GetString(kExternalPassPhrase);
    c.libraryName = services.settings.GetString(kLibraryName);
    return c;
}

}  // namespace game::settings
