#pragma once
// The object tags of the game scene that are no hazard's: the scene sets them, the player's
// contacts test them. A new pickup adds its tag here so both sides spell it the same way; a
// hazard's tag is its row's in data/hazards.json (HazardKinds.h).
namespace game::tags {

inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kGem = "Gem";
inline constexpr const char* kQuiver = "Quiver";

}  // namespace game::tags
