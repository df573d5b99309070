#pragma once
// On the gem template: back to the gem pool 0.3 view widths behind the view.
#include "game/world/ObjectRenderingBase.h"

namespace game {

class GemRendering final : public ObjectRenderingBase {
    QUILL_COMPONENT(GemRendering)

    static constexpr float kThreshold = -0.3f;

    void CheckRenderingDistance() override { CullBehind(kThreshold); }
};

}  // namespace game
