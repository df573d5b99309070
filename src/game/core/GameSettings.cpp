#include "game/core/GameSettings.h"

#include "engine/platform/Services.h"
#include "game/economy/AdsManager.h"

namespace game::settings {

void Declare(eng::Settings& s) {
    s.Declare(kInternalPassPhrase, game::kInternalPassPhrase);
    s.Declare(kExternalPassPhrase, game::kExternalPassPhrase);
    s.Declare(kLibraryName, game::kDefaultLibraryName);
    // The local service of tools/leaderboard-server, whose default keys are these.
    s.Declare(kLeaderboardUrl, "http://127.0.0.1:8765/lb/");
    s.Declare(kLeaderboardPrivateKey, "Qw7tRzLm2kVb_Hn9cXpA4sJd-Ge8fUy3NoKi6WqMhTzE");
    s.Declare(kLeaderboardPublicKey, "a3f19c0e7b2d48e65c1f0a97");
    s.Declare(kLeaderboardConnectTimeout, 5);
    s.Declare(kLeaderboardTimeout, 10);
    // Keys that no desktop shortcut takes.
    s.Declare(kKeyWing, "W");
    s.Declare(kKeyProtection, "S");
    s.Declare(AdsManager::kGameIdSetting, AdsManager::kDefaultGameId);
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
    c.sharedRoot = services.paths.SharedStorageRoot();
    return c;
}

}  // namespace game::settings
