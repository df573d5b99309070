#pragma once
// Bobs the loading picture: every frame its position moves by sin(t * freq) * radius vertically,
// t being the seconds since the scene was loaded. The step is added each frame (not an offset
// from a rest position), so the drift depends on the frame rate.
#include "engine/scene/Component.h"

namespace game {

class LoadingScreenAnimController final : public eng::Component {
    QUILL_COMPONENT(LoadingScreenAnimController)

    float radius = 1;  // scale of the vertical step
    float freq = 1;    // angular frequency of the step, radians per second

    void Update() override;
    static void Describe(eng::Schema<LoadingScreenAnimController>& s);
};

}  // namespace game
