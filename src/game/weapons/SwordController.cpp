/*
 * Passes a touched collider to KillHazard when its object's hazard kind is marked `killedBySword`,
 * and ignores whatever else it touches.
 */
#include "game/weapons/SwordController.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/hazards/Hazard.h"
#include "game/hazards/HazardKinds.h"

namespace game {

void SwordController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (const HazardKind* hazard = HazardKindOf(other.gameObject());
        hazard && hazard->killedBySword)
        KillHazard(other);
}

}  // namespace game
