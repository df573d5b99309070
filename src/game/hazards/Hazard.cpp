/*
 * Finds the Hazard on a touched object or its ancestors and lets it decide, with fallbacks when
 * there is none.
 */
#include "game/hazards/Hazard.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace game {

void Hazard::Kill(eng::Collider2D& struck) {
    // Deactivates the collider's own object, even where the Hazard sits on a parent.
    struck.gameObject().SetActive(false);
}

Hazard* HazardOn(eng::Collider2D& touched) {
    return touched.gameObject().GetComponentInParent<Hazard>();
}

void KillHazard(eng::Collider2D& touched) {
    if (Hazard* hazard = HazardOn(touched))
        hazard->Kill(touched);
    else
        touched.gameObject().SetActive(false);
}

bool HazardStays(eng::Collider2D& touched) {
    const Hazard* hazard = HazardOn(touched);
    return hazard && hazard->Stays();
}

}  // namespace game
