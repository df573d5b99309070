#pragma once
// What a hazard kind's own component does where the hazard-kind table (HazardKinds.h) says a
// contact acts on it. A hazard object (or one above it: a spider's thread is its spider's) carries
// at most one; an object without one keeps the defaults, as a flaming arrow does.
namespace eng {
class Collider2D;
}

namespace game {

class Hazard {
  public:
    // Killed by what the table says kills it (the sword, the player's arrow, or the player's touch
    // for a kind that cannot hurt the player); `struck` is the collider touched. By default the
    // hazard leaves play.
    virtual void Kill(eng::Collider2D& struck);
    // Whether it stays where it is when it ends a run or a protection takes it, instead of leaving
    // play: a trap stays on its tile, and the body it catches stays caught.
    virtual bool Stays() const { return false; }

  protected:
    ~Hazard() = default;
};

// The Hazard of a touched object, or nullptr when it keeps the defaults.
Hazard* HazardOn(eng::Collider2D& touched);
// `Kill` of the touched object's Hazard, or the default.
void KillHazard(eng::Collider2D& touched);
// `Stays` of the touched object's Hazard, or the default.
bool HazardStays(eng::Collider2D& touched);

}  // namespace game
