#pragma once
// On the quiver pickup: hidden again, and so free to be offered on a later leapfrog, a tenth of a
// view width behind the left edge. The culling rule of the gems and tile sets, with its own bound.
#include "engine/scene/Component.h"

namespace game {

class QuiverController final : public eng::Component {
    QUILL_COMPONENT(QuiverController)

    static constexpr float kThreshold = -0.1f;

    void Update() override;
};

}  // namespace game
