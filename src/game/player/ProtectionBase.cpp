/*
 * Looks up the touched object's hazard kind and tells the protection whether to react; objects of
 * no known kind are left alone and give false.
 */
#include "game/player/ProtectionBase.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/hazards/Hazard.h"
#include "game/hazards/HazardKinds.h"

namespace game {

bool ProtectionBase::Absorb(eng::Collider2D& other) {
    const HazardKind* hazard = HazardKindOf(other.gameObject());
    if (!hazard || !hazard->absorbedByProtection)
        return false;
    if (!HazardStays(other))
        other.gameObject().SetActive(false);
    return true;
}

}  // namespace game
