#pragma once
// On the trap template: back to the tile spawner's trap pool once left behind. A trap hangs at its
// tile set's anchor and uses the tile sets' threshold, so the two leave play in the same frame.
// The camera may slide back up to 10 units behind the farthest point reached, which is less than
// 1.1 view widths on any landscape screen: a trap freed there cannot come back into view, and no
// tile set reappears without its trap (a threshold like the gems' -0.3 would allow both).
#include "game/hazards/Hazard.h"
#include "game/world/TileRendering.h"

namespace game {

class TrapRendering final : public ObjectRenderingBase, public Hazard {
    QUILL_COMPONENT(TrapRendering)

    static constexpr float kThreshold = TileRendering::kThreshold;

    void CheckRenderingDistance() override { CullBehind(kThreshold); }
    // A trap is fixed to its tile: it catches the body and outlasts a protection.
    bool Stays() const override { return true; }
};

}  // namespace game
