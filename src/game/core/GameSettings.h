#pragma once
// The settings the game reads, each with its default, and the save stores' configuration built
// from them. Pass phrases live in settings so that a build can change them without code.
#include "game/persistence/SaveLoad.h"

namespace eng {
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

// The desktop's keys for the wing boost and the protection, as SDL key names.
inline constexpr const char* kKeyWing = "keyWing";
inline constexpr const char* kKeyProtection = "keyProtection";

void Declare(eng::Settings& settings);

SaveLoadInternalConfig InternalStore(const eng::Services& services);
SaveLoadExternalConfig ExternalStore(const eng::Services& services);

}  // namespace game::settings
