#pragma once
// Our own trigger contacts. Box2D reports none between two bodies that are not dynamic, nor while
// both sides sleep, yet hazards and pickups are moved by setting their transforms. So after each
// step every collider that has a shape is swept along x, and each pair with a trigger on either
// side whose shapes overlap is a contact; a pair that was not in contact at the previous pass
// has just begun. Colliders carried by the same body (or, without one, on the same object) never
// pair up. Shapes test against each other only when one of them moved: the ceiling's traps and
// tiles keep their answer from one pass to the next.
#include <cstdint>
#include <utility>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

class b2Body;
class b2Fixture;
class b2Shape;

namespace eng {

class Collider2D;

class TriggerOverlaps final {
  public:
    using Pair = std::pair<Collider2D*, Collider2D*>;
    // The colliders of the world, kept in id order: each joins as it is made and leaves as it
    // goes. Track tells the pass what the world's sync made of one (its fixture, or none).
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Track(const Collider2D& collider);
    // Appends to `began` the pairs in contact now and not at the previous call. A collider that
    // lost its shape (inactive, disabled, destroyed) leaves its pairs, so touching again begins
    // anew.
    void Find(std::vector<Pair>& began);
    // Makes room for this many colliders and a few contacts each, so that passes allocate
    // nothing as play goes on.
    void Reserve(size_t colliders);

  private:
    // What the pass reads of one collider, side by side with the others', so that it chases no
    // pointers into colliders and fixtures. A collider with a static body of its own changes
    // only when the sync moves or reshapes it; one on a rigid body also as the body moves.
    struct Entry {
        b2AABB box;
        b2Transform pose;
        const b2Shape* shape = nullptr;  // none without a fixture: the collider takes no part
        const b2Fixture* fixture = nullptr;
        const b2Body* body = nullptr;  // the rigid body carrying it; nullptr for its own body
        Collider2D* collider = nullptr;
        const void* group = nullptr;
        std::uint32_t id = 0;
        bool trigger = false;
        bool moved = true;     // since the previous pass, or reshaped
        bool present = false;  // took part in the previous pass
    };
    // Whether the entry takes part in this pass; brings a rigid body's pose and box up to date.
    static bool TakesPart(Entry& e);
    // Puts order_ in order: from the previous pass's order when the same colliders take part
    // (they move little from one step to the next, so it is nearly sorted already).
    void SortByLeftEdge(bool sameMembers);

    std::vector<Entry> entries_;  // by id
    bool membersChanged_ = true;  // entries came or went since the previous pass
    std::vector<Entry> sorted_;   // those taking part, by left edge
    std::vector<std::pair<float, std::uint32_t>> order_;  // left edge, index into entries_
    // Places in sorted_ (later, earlier along x) of the pairs that began in this pass.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> fresh_;
    std::vector<std::uint64_t> touching_;
    // The previous pass's contacts as an open-addressed table of pair keys.
    std::vector<std::uint64_t> touchingBefore_;
};

}  // namespace eng
