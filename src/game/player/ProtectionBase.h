#pragma once
// The colliders of the player's two protections, the shield and the force field. Each takes the
// hazards the hazard-kind table says it absorbs: it removes (makes inactive) those that move (an
// arrow, a bat, a spider) and only closes on one that stays (a trap); how it closes is its own.
// Contacts arrive only while the protection's object is active.
#include "engine/scene/Component.h"

namespace game {

class ProtectionBase : public eng::Component {
  public:
    void OnTriggerEnter2D(eng::Collider2D& other) override = 0;

  protected:
    ProtectionBase() = default;
    // True when `other` is a hazard the protection absorbs (and has removed, unless it stays).
    static bool Absorb(eng::Collider2D& other);
};

}  // namespace game
