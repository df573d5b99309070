#pragma once
// The colliders of the player's two protections, the shield and the force field. Each removes
// (makes inactive) an arrow, bat or spider that touches it and only closes on a trap, which
// stays; how it closes is its own. Contacts arrive only while the protection's object is active.
#include "engine/scene/Component.h"

namespace game {

class ProtectionBase : public eng::Component {
  public:
    void OnTriggerEnter2D(eng::Collider2D& other) override = 0;

  protected:
    ProtectionBase() = default;
    // True when `other` is something the protection absorbs: a removed hazard or a trap.
    static bool Absorb(eng::Collider2D& other);
};

}  // namespace game
