/*
 * Sorts one contact by its tag for both protections.
 */
#include "game/player/ProtectionBase.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/Tags.h"

namespace game {

bool ProtectionBase::Absorb(eng::Collider2D& other) {
    eng::GameObject& touched = other.gameObject();
    for (const char* hazard : {tags::kArrow, tags::kBat, tags::kSpider})
        if (touched.CompareTag(hazard)) {
            touched.SetActive(false);
            return true;
        }
    // A trap counts as a hit but stays active; any other tag gives false.
    return touched.CompareTag(tags::kTrap);
}

}  // namespace game
