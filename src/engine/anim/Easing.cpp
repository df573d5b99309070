/*
 * Maps progress through a tween segment to a blend with one formula per curve. Each curve starts
 * at 0 and ends at 1, so neighbouring segments meet at their shared key.
 */
#include "engine/anim/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {

float Eased(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(kPi * t);
        // Passes 1 before settling: at t = 0.5, u is -0.5 and the result is about 1.09.
        case Ease::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            const float u = t - 1;
            return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
        }
        case Ease::Hold:
            return t < 1 ? 0.0f : 1.0f;
    }
    return t;
}

}  // namespace eng
