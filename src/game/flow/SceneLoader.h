#pragma once
// In the loading scene: hands over to the game scene three seconds after its first frame.
#include "engine/scene/Component.h"

namespace game {

class SceneLoader final : public eng::Component {
    QUILL_COMPONENT(SceneLoader)

    static constexpr float kDelaySeconds = 3.0f;

    void Start() override;

  private:
    eng::Routine LoadSceneWithDelay();
};

}  // namespace game
