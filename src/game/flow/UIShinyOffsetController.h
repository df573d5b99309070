#pragma once
// Sweeps a shine effect's highlight band between 0.5 and 0.53 by a fixed step a frame, turning
// every two seconds.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class Shiny;
}

namespace game {

class UIShinyOffsetController final : public eng::Component {
    QUILL_COMPONENT(UIShinyOffsetController)

    static constexpr float kLow = 0.5f;
    static constexpr float kHigh = 0.53f;
    static constexpr float kStep = 0.0006f;
    static constexpr float kTurnSeconds = 2;

    eng::Ref<eng::Shiny> uiShiny;
    float timeSpan = kTurnSeconds;
    bool isUp = false;

    void Update() override;
    static void Describe(eng::Schema<UIShinyOffsetController>& s);
};

}  // namespace game
