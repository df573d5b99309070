#pragma once
// The picture shown while the screen is upright: a phone turning to its side, and the words.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game::art {

inline constexpr int kTurnScreenWidth = 900, kTurnScreenHeight = 1100;

eng::Sprite TurnScreenCard();
// What the screen shows around the card.
eng::Color TurnScreenBackdrop();

}  // namespace game::art
