#pragma once
// Pictures shared by the level's hazards.
#include "engine/render/Sprite.h"

namespace game::art {

// The tracing marker that rings a hazard once the player owns enemy tracing: a red reticle,
// kTracingMarkerSize across, centred on the hazard.
inline constexpr float kTracingMarkerSize = 1.0f;
eng::Sprite TracingMarkerSprite();

}  // namespace game::art
