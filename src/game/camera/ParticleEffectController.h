#pragma once
// A menu ambient effect that rises and restarts every 61 frames until play has been started.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class Animator;
}

namespace game {

class ParticleEffectController final : public eng::Component {
    QUILL_COMPONENT(ParticleEffectController)

    static constexpr float kRiseTime = 1.037f;  // counted down by 0.017 a frame: 61 frames

    float timer = kRiseTime;
    eng::Vec3 startPos;
    float speed = 0.5f;
    eng::Ref<eng::Animator> animator;

    void Start() override;
    void Update() override;
    void Reflect(eng::FieldWriter& out) const override;
};

}  // namespace game
