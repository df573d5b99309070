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

namespace eng {

class Collider2D;

class TriggerOverlaps final {
  public:
    using Pair = std::pair<Collider2D*, Collider2D*>;
    // Appends to `began` the pairs in contact now and not at the previous call. A collider that
    // lost its shape (inactive, disabled, destroyed) leaves its pairs, so touching again begins
    // anew.
    void Find(const std::vector<Collider2D*>& colliders, std::vector<Pair>& began);
    // Makes room for this many colliders and a few contacts each, so that passes allocate
    // nothing as play goes on.
    void Reserve(size_t colliders);

  private:
    struct Entry {
        b2AABB box;
        // Copies of what the shape test reads, so that the sweep chases no pointers.
        b2Transform pose;
        const b2Shape* shape = nullptr;
        Collider2D* collider = nullptr;
        std::uint32_t id = 0;
        const void* group = nullptr;
        bool trigger = false;
        bool moved = true;  // since the previous pass, or reshaped
    };
    std::vector<Entry> entries_, sorted_;
    // Puts order_ in order: from the previous pass's order when the same colliders take part
    // (they move little from one step to the next, so it is nearly sorted already).
    void SortByLeftEdge();
    std::vector<std::pair<float, std::uint32_t>> order_;  // left edge, index into entries_
    std::vector<std::uint32_t> ids_;                      // of entries_, as of the previous pass
    // Entry indices (later, earlier along x) of the pairs that began in this pass.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> fresh_;
    std::vector<std::uint64_t> touching_;
    // The previous pass's contacts as an open-addressed table of pair keys.
    std::vector<std::uint64_t> touchingBefore_;
};

}  // namespace eng
