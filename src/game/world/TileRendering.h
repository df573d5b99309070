#pragma once
// On every tile-set template: back to the tile spawner's pools 1.1 view widths behind the view.
#include "game/world/ObjectRenderingBase.h"

namespace game {

class TileRendering final : public ObjectRenderingBase {
    QUILL_COMPONENT(TileRendering)

    static constexpr float kThreshold = -1.1f;

    void CheckRenderingDistance() override { CullBehind(kThreshold); }
};

}  // namespace game
