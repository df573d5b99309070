/*
 * Steps the arrow once per frame, and deactivates it instead of stepping once it is beyond the
 * right bound.
 */
#include "game/weapons/ArcherArrow.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/hazards/Hazard.h"
#include "game/hazards/HazardKinds.h"

namespace game {

void ArcherArrow::Update() {
    Move();
    SetSpeed(kSpeed);
}

void ArcherArrow::Move() {
    const std::optional<eng::Vec3> view = ViewportPosition();
    // Without a viewport position the arrow stays where it is for this frame, still active.
    if (!view)
        return;
    if (view->x > kRightBound) {
        gameObject().SetActive(false);
        return;
    }
    MoveBy({speed, 0, 0});
}

void ArcherArrow::SetSpeed(float value) {
    speed = value;
}

// The arrow flies on after a hit.
void ArcherArrow::OnTriggerEnter2D(eng::Collider2D& other) {
    if (const HazardKind* hazard = HazardKindOf(other.gameObject());
        hazard && hazard->killedByArrow)
        KillHazard(other);
}

}  // namespace game
