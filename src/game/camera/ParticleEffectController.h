#pragma once
// A menu ambient effect that rises and restarts every 61 frames until play has been started. It
// moves in its parent's units, from where the scene placed it: the interface lays the parent out
// (and out again for another window shape) after the effect has started.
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
    eng::Vec3 startPos;  // local
    float speed = 0.5f;  // parent's units a frame
    eng::Ref<eng::Animator> animator;

    void Start() override;
    void Update() override;
    static void Describe(eng::Schema<ParticleEffectController>& s);
};

}  // namespace game
