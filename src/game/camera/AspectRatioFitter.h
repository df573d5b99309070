#pragma once
// Sets the camera's aspect from the safe area's proportions, reduced to a simple fraction.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class AspectRatioFitter final : public eng::Component {
    QUILL_COMPONENT(AspectRatioFitter)

    void Start() override;

    // (m, n): the smallest n for which x / y * n lies within 0.005 of a whole number m.
    static eng::Vec2 GetAspectRatio(float x, float y);

  private:
    void ChangeCamAspect();
};

}  // namespace game
