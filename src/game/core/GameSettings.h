#pragma once
// The settings the game reads, each with its default, and the save stores' configuration built
// from them. Pass phrases live in settings so that a build can change them without code.
#include <array>
#include <string>

#include "engine/platform/Gamepad.h"
#include "game/persistence/SaveLoad.h"

namespace eng {
class Input;
class Services;
class Settings;
}  // namespace eng

namespace game::settings {

inline constexpr const char* kInternalPassPhrase = "saveInternalPassPhrase";
inline constexpr const char* kExternalPassPhrase = "saveExternalPassPhrase";
inline constexpr const char* kLibraryName = "saveLibraryName";

// The leaderboard service: its base URL (ending in "/lb/"), the write and read keys, and the
// connect and total timeouts of a request in seconds.
inline constexpr const char* kLeaderboardUrl = "leaderboardUrl";
inline constexpr const char* kLeaderboardPrivateKey = "leaderboardPrivateKey";
inline constexpr const char* kLeaderboardPublicKey = "leaderboardPublicKey";
inline constexpr const char* kLeaderboardConnectTimeout = "leaderboardConnectTimeout";
inline constexpr const char* kLeaderboardTimeout = "leaderboardTimeout";

// The advertising service's game identifier, seven decimal digits (anything else reads as the
// default).
inline constexpr const char* kAdsGameId = "adsGameId";
inline constexpr const char* kDefaultAdsGameId = "1000001";

// The desktop's keys, one per action, by SDL key name ("Space", "J", "Left Shift").
inline constexpr const char* kKeyJump = "keyJump";
inline constexpr const char* kKeyHook = "keyHook";
inline constexpr const char* kKeyPause = "keyPause";
inline constexpr const char* kKeyWing = "keyWing";
inline constexpr const char* kKeyProtection = "keyProtection";
inline constexpr const char* kKeyAttack = "keyAttack";

// The music's and the effects' volume, 0 to 100, until the player sets them in the settings screen.
inline constexpr const char* kMusicVolume = "musicVolume";
inline constexpr const char* kEffectsVolume = "effectsVolume";
inline constexpr int kMaxVolume = 100;

// Whether runs show the best run's ghost and the banner at its distance.
inline constexpr const char* kGhost = "ghost";

struct KeyBinding {
    const char* setting;       // kKeyJump ...
    const char* action;        // the object name of its row on the controls page
    const char* caption;       // what the controls page calls it
    const char* defaultKey;    // SDL key name
    eng::PadButton padButton;  // the gamepad's button for it, which does exactly what the key does
};
// In the order the controls page lists them.
inline constexpr std::array<KeyBinding, 6> kKeyBindings{{
    {kKeyJump, "Jump", "Jump / double jump", "Space", eng::PadButton::A},
    {kKeyHook, "Hook", "Throw the hook", "J", eng::PadButton::X},
    {kKeyPause, "Pause", "Pause / resume", "Escape", eng::PadButton::Start},
    {kKeyWing, "Wing", "Wing boost", "W", eng::PadButton::LeftShoulder},
    {kKeyProtection, "Protection", "Shield / force field", "S", eng::PadButton::RightShoulder},
    {kKeyAttack, "Attack", "Attack", "K", eng::PadButton::B},
}};

// Backing out of a panel or screen: Escape on the keyboard, B on the pad.
inline constexpr const char* kBackKey = "Escape";
inline constexpr eng::PadButton kBackPadButton = eng::PadButton::B;

void Declare(eng::Settings& settings);

// The key bound to an action, by SDL's own spelling (the file may use any letter case).
std::string BoundKey(const eng::Settings& settings, const char* setting);
// The binding of an action by its setting (one of kKeyBindings).
const KeyBinding& Binding(const char* setting);
// The pad's button for an action (one of kKeyBindings).
eng::PadButton BoundPadButton(const char* setting);
// The action other than `except` whose key `key` (by SDL's spelling) is now, if any.
const KeyBinding* ActionOnKey(const eng::Settings& settings, const std::string& key,
                              const char* except);
// Whether the action's key (its BoundKey, read once at creation) or its pad button was pressed this
// frame.
bool ActionPressed(const eng::Input& input, const std::string& key, const char* setting);
// What a caption names for an action: the pad's button after a pad was used last, else its key.
std::string BindingCaption(const eng::Input& input, const std::string& key, const char* setting);
bool BackPressed(const eng::Input& input);

SaveLoadInternalConfig InternalStore(const eng::Services& services);
SaveLoadExternalConfig ExternalStore(const eng::Services& services);

}  // namespace game::settings
