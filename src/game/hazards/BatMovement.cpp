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

void BatMovement::Reflect(eng::FieldWriter& out) const {
    AirMovementBase::Reflect(out);
    out.Add("isDead", isDead);
    out.Add("animator", animator);
}

void BatMovement::Operations(eng::OperationTable& ops) {
    ops.Add("SetIsDead", [this](const eng::Args&) { SetIsDead(); });
    ops.Add("SetDieAnim", [this](const eng::Args& a) { SetDieAnim(a.Bool(0)); });
    ops.Add("SetSpeed", [this](const eng::Args& a) { SetSpeed(a.Float(0)); });
}

}  // namespace game
