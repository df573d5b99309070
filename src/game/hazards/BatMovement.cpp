/*
 * Flies left at a speed that grows with each activation until the bat passes the left bound, or
 * falls once Kill has marked it dead. Both ways end in deactivation, and the next OnEnable revives
 * it through SetSpeed. Start overwrites whatever speed earlier activations built up.
 */
#include "game/hazards/BatMovement.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/GameObject.h"

namespace game {

void BatMovement::OnEnable() {
    SetSpeed(kSpeedUpPerActivation);
}

void BatMovement::Start() {
    EnableIndicator();
    // Replaces the 0.001 taken off by the first OnEnable; the next activation gives -0.101, then
    // -0.102.
    speed = kSpeed;
}

void BatMovement::Move() {
    const std::optional<eng::Vec3> view = ViewportPosition();
    if (!view)
        return;
    if (isDead) {
        if (view->y < kLowerBound)
            gameObject().SetActive(false);
        else
            MoveBy({0, kFall, 0});
    } else if (view->x < kLeftBound) {
        gameObject().SetActive(false);
    } else {
        MoveBy({speed, 0, 0});
    }
}

void BatMovement::SetSpeed(float value) {
    isDead = false;
    speed -= value;
    // Turns back on what Kill turned off, so a reused bat can be hit again.
    if (auto* collider = gameObject().GetComponent<eng::CircleCollider2D>())
        collider->SetEnabled(true);
}

void BatMovement::SetIsDead() {
    isDead = true;
    SetDieAnim(true);
}

void BatMovement::Kill(eng::Collider2D& struck) {
    struck.SetEnabled(false);
    SetIsDead();
}

void BatMovement::SetDieAnim(bool value) {
    if (animator)
        animator->SetBool("isDead", value);
}

void BatMovement::Describe(eng::Schema<BatMovement>& s) {
    AirMovementBase::Describe(s);
    s.Field("isDead", &BatMovement::isDead);
    s.Field("animator", &BatMovement::animator);
    s.Operation("SetIsDead", &BatMovement::SetIsDead);
    s.Operation("SetDieAnim", &BatMovement::SetDieAnim);
    s.Operation("SetSpeed", &BatMovement::SetSpeed);
}

}  // namespace game
