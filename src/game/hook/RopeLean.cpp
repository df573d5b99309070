/*
 * Turns this object's z angle to the slope of the rope line, from point 0 to point 1, and skips
 * the frame when the rope is missing or disabled.
 */
#include "game/hook/RopeLean.h"

#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

void RopeLean::LateUpdate() {
    if (!rope || !rope->enabled())
        return;
    const eng::Vec3 hand = rope->GetPosition(0);
    const eng::Vec3 anchor = rope->GetPosition(1);
    // Clockwise (negative) when the anchor lies ahead.
    const float lean = std::atan2(anchor.x - hand.x, anchor.y - hand.y) * eng::kRad2Deg;
    eng::Vec3 angles = transform().localEulerAngles();
    // An anchor 3 ahead and 3 above gives a lean of 45 and a z of -45.
    angles.z = -eng::Clamp(lean, -maxLean, maxLean);
    transform().SetLocalEulerAngles(angles);
}

void RopeLean::Describe(eng::Schema<RopeLean>& s) {
    s.Field("rope", &RopeLean::rope);
    s.Field("maxLean", &RopeLean::maxLean);
}

}  // namespace game
