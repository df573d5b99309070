#pragma once
// The best run's ghost: a pale, hooded archer that trails wisps instead of legs, and the banner
// that stands at the best run's distance. Both are see-through by themselves; the scene fades them
// further.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game::art {

// The ghost, centred where the player's position is (as the archer's own picture is).
inline constexpr eng::Vec2 kGhostSize{1.1f, 1.5f};
eng::Sprite GhostSprite();

// A pole as tall as the view, its pennant under the ceiling flying ahead, pivot at the pole's foot:
// the banner stands on the bottom of the view, its pole at the distance.
inline constexpr eng::Vec2 kGhostMarkerSize{0.9f, 10.0f};
inline constexpr float kGhostMarkerPole = 0.18f;  // across the picture
eng::Sprite GhostMarkerSprite();

}  // namespace game::art
