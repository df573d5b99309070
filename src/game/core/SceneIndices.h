#pragma once
// The build indices of the game's two scenes. The scene list registers the scenes in this order;
// components load them by these names.
namespace game {

inline constexpr int kLoadingSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

}  // namespace game
