#pragma once
// Pictures shared by the level's hazards: the flaming arrow, the bat, the tracing marker and the
// edge indicator of enemy tracing. Sizes are in world units around the sprite's centre.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game::art {

// The tracing marker that rings a hazard once the player owns enemy tracing: a red reticle,
// kTracingMarkerSize across, centred on the hazard.
inline constexpr float kTracingMarkerSize = 1.0f;
eng::Sprite TracingMarkerSprite();

// The flaming arrow points left (it flies left), its burning head at the left end; the frames
// flicker the flames. The deadly part is the head and the front of the shaft.
inline constexpr eng::Vec2 kFlamingArrowSize{1.6f, 0.44f};
inline constexpr eng::Vec2 kFlamingArrowHitSize{1.1f, 0.22f};
inline constexpr float kFlamingArrowHeadX = -0.68f;  // where its flame trail starts
inline constexpr int kFlamingArrowFrames = 4;
eng::Sprite FlamingArrowSprite(int frame);

// The bat faces left; the frames beat its wings. Its dying picture has the wings folded.
inline constexpr eng::Vec2 kBatSize{1.3f, 0.9f};
inline constexpr float kBatRadius = 0.3f;
inline constexpr int kBatFlapFrames = 4;
eng::Sprite BatFlapSprite(int frame);
eng::Sprite BatDeadSprite();

// The edge indicator: a glowing chevron pointing right, at a hazard still to come into view.
inline constexpr float kEnemyIndicatorSize = 0.8f;
eng::Sprite EnemyIndicatorSprite();

}  // namespace game::art
