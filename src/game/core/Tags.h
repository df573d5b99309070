#pragma once
// The object tags of the game scene: the scene sets them, the player's contacts test them. A new
// hazard or pickup adds its tag here so both sides spell it the same way.
namespace game::tags {

inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kTrap = "Trap";
inline constexpr const char* kSpider = "Spider";
inline constexpr const char* kSpiderWeb = "SpiderWeb";
inline constexpr const char* kArrow = "Arrow";
inline constexpr const char* kBat = "Bat";
inline constexpr const char* kGem = "Gem";
inline constexpr const char* kQuiver = "Quiver";

}  // namespace game::tags
