#pragma once
// The card the desktop's advertising service shows: the game advertising itself, a hooked
// adventurer swinging under the night ceiling, in frames the service plays in turn.
#include "engine/ui/LocalAds.h"

namespace game::art {

inline constexpr int kAdCardWidth = 1200, kAdCardHeight = 680;
inline constexpr int kAdCardFrames = 8;

eng::AdCreative AdCard();

}  // namespace game::art
