#pragma once
// Pictures of what the player picks up along the way: the gem with its glint, and the quiver.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game::art {

inline constexpr float kGemSize = 0.62f;
// Where the glint sits on the gem, around the gem's centre, and how large it is.
inline constexpr eng::Vec2 kGemGlintAt{-0.1f, 0.12f};
inline constexpr float kGemGlintSize = 0.5f;
eng::Sprite GemSprite();
eng::Sprite GemGlintSprite();

// A leather quiver, stuffed with arrows, on a warm glow so that it reads as a pickup.
inline constexpr eng::Vec2 kQuiverSize{0.9f, 1.2f};
eng::Sprite QuiverSprite();

}  // namespace game::art
