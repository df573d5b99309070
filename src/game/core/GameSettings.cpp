/*
 * Declares the game's settings with their defaults and checks, and turns stored values into what
 * the rest of the game uses. The key and pad lookups share the kKeyBindings table, so one row ties
 * a setting name to both devices. The last two functions copy paths, pass phrase and library name
 * into a save store's configuration.
 */
#include "game/core/GameSettings.h"

#include <stdexcept>
#include <string_view>

#include "engine/backend/sdl/KeyNames.h"
#include "engine/platform/Input.h"
#include "engine/platform/Services.h"
#include "game/economy/AdsManager.h"

namespace game::settings {

void Declare(eng::Settings& s) {
    s.Declare(kInternalPassPhrase, game::kInternalPassPhrase);
    s.Declare(kExternalPassPhrase, game::kExternalPassPhrase);
    s.Declare(kLibraryName, game::kDefaultLibraryName);
    // The local service of tools/leaderboard-server, whose default keys are these.
    s.Declare(kLeaderboardUrl, "http://127.0.0.1:8765/lb/");
    s.Declare(kLeaderboardPrivateKey, "Qw5pCiVk1nXg_Fl1cBvN3xOl-Fk1xFk5RnYi1GtPiZvM");
    s.Declare(kLeaderboardPublicKey, "a3f19c0e7b2d48e65c1f0a97");
    s.Declare(kLeaderboardConnectTimeout, 5);
    s.Declare(kLeaderboardTimeout, 10);
    s.Declare(AdsManager::kGameIdSetting, AdsManager::kDefaultGameId);
    // A check returns nothing to accept a value and a message to refuse it. The comparison is made
    // in double, so 62.5 passes, while 100.5 and -1 are refused.
    for (const char* volume : {kMusicVolume, kEffectsVolume})
        s.Declare(
            volume, kMaxVolume, [](const nlohmann::json& value) -> std::optional<std::string> {
                const double v = value.get<double>();
                if (v >= 0 && v <= kMaxVolume)
                    return std::nullopt;
                return "must be from 0 to " + std::to_string(kMaxVolume) + ": " + value.dump();
            });
    // Each name is checked alone, so two actions may be given the same key.
    for (const KeyBinding& binding : kKeyBindings)
        s.Declare(binding.setting, binding.defaultKey,
                  [](const nlohmann::json& value) -> std::optional<std::string> {
                      const std::string name = value.get<std::string>();
                      if (eng::KeyName(name))
                          return std::nullopt;
                      return "is not an SDL key name: \"" + name + "\"";
                  });
}

// When KeyName does not know the name, the setting's own text is returned unchanged.
std::string BoundKey(const eng::Settings& settings, const char* setting) {
    const std::string name = settings.GetString(setting);
    return eng::KeyName(name).value_or(name);
}

// Names are compared as text, not by pointer, so an equal string from elsewhere still finds its
// row. A setting outside the table, such as kMusicVolume, throws.
eng::PadButton BoundPadButton(const char* setting) {
    for (const KeyBinding& binding : kKeyBindings)
        if (std::string_view(binding.setting) == setting)
            return binding.padButton;
    throw std::logic_error(std::string("no binding for ") + setting);
}

bool ActionPressed(const eng::Input& input, const std::string& key, const char* setting) {
    return input.KeyPressed(key) || input.PadPressed(BoundPadButton(setting));
}

std::string BindingCaption(const eng::Input& input, const std::string& key, const char* setting) {
    return input.padUsedLast ? eng::PadButtonCaption(BoundPadButton(setting)) : key;
}

// The back inputs are fixed and ignore the settings. With the default bindings one Escape press
// answers both this and the pause action, and pad B answers both this and the attack.
bool BackPressed(const eng::Input& input) {
    return input.KeyPressed(kBackKey) || input.PadPressed(kBackPadButton);
}

SaveLoadInternalConfig InternalStore(const eng::Services& services) {
    SaveLoadInternalConfig c;
    c.dataDir = services.paths.DataDir();
    c.passPhrase = services.settings.GetString(kInternalPassPhrase);
    c.libraryName = services.settings.GetString(kLibraryName);
    return c;
}

// Differs from InternalStore in its pass phrase and the added shared root; the data directory and
// library name are the same.
SaveLoadExternalConfig ExternalStore(const eng::Services& services) {
    SaveLoadExternalConfig c;
    c.dataDir = services.paths.DataDir();
    c.passPhrase = services.settings.GetString(kExternalPassPhrase);
    c.libraryName = services.settings.GetString(kLibraryName);
    c.sharedRoot = services.paths.SharedStorageRoot();
    return c;
}

}  // namespace game::settings
