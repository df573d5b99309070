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

void Declare(eng::Settings& settings);

SaveLoadInternalConfig InternalStore(const eng::Services& services);
SaveLoadExternalConfig ExternalStore(const eng::Services& services);

}  // namespace game::settings
