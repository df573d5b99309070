#pragma once
// What the pictures of the play area share: their resolution and the small drawing steps used by
// more than one of them.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/CairoCanvas.h"

namespace game::art::parts {

// Pixels per world unit of the hazards, pickups and other small pieces of the play area.
inline constexpr float kDetailPpu = 128;

inline int DetailPixels(float units) {
    return static_cast<int>(std::lround(units * kDetailPpu));
}

inline eng::Color Alpha(eng::Color c, float a) {
    c.a = a;
    return c;
}

// Round line ends and joins, for organic outlines.
void RoundCaps(eng::CairoCanvas& c);

}  // namespace game::art::parts
