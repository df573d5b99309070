/*
 * Moves its object up by a random speed each frame and puts it back at the start position when the
 * timer runs out. Start must record startPos before the first Update, since each restart returns
 * there. Update also polls GameManager and switches the effect off once play has begun.
 */
#include "game/camera/ParticleEffectController.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {
// A fixed step per frame, whatever the frame time.
constexpr float kTimerStep = 0.017f;
constexpr float kMinSpeed = 0.3f;
constexpr float kMaxSpeed = 0.8f;
}  // namespace

void ParticleEffectController::Start() {
    startPos = transform().localPosition();
    speed = services().random.Range(kMinSpeed, kMaxSpeed);
}

void ParticleEffectController::Update() {
    timer -= kTimerStep;
    transform().SetLocalPosition(transform().localPosition() + eng::Vec3{0, speed, 0});
    // Checked after the move, so the restarting frame ends exactly at startPos. At 0.3 to 0.8
    // units a frame, a rise peaks roughly 18 to 48 units up.
    if (timer <= 0) {
        transform().SetLocalPosition(startPos);
        speed = services().random.Range(kMinSpeed, kMaxSpeed);
        timer = kRiseTime;
    }
    // Once play has started the effect stops where it is.
    const GameManager* gameManager = Linker::GetGameManager();
    // Disabling this component ends the polling too. With no GameManager the effect keeps looping.
    if (gameManager && gameManager->ReturnIsFirst()) {
        if (animator)
            animator->SetEnabled(false);
        SetEnabled(false);
    }
}

void ParticleEffectController::Describe(eng::Schema<ParticleEffectController>& s) {
    s.Field("timer", &ParticleEffectController::timer);
    s.Field("startPos", &ParticleEffectController::startPos);
    s.Field("speed", &ParticleEffectController::speed);
    s.Field("animator", &ParticleEffectController::animator);
}

}  // namespace game
