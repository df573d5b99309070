#pragma once
// What a transform's world pose is derived from: the change counters and the identity of the
// objects on its parent chain. An unchanged stamp means an unchanged pose, so the physics world
// can tell a transform that game code moved from one it wrote itself, without computing poses.
#include <cstdint>

#include "engine/scene/GameObject.h"

namespace eng {

struct PoseStamp {
    // Sum of the local versions from the object up to (not including) the stop object. Versions
    // only grow, so any local change anywhere on that part of the chain changes the sum.
    unsigned long long versions = ~0ull;
    // The objects on the whole chain up to the root: changes when the object is reparented.
    std::uintptr_t lineage = 0;
    bool operator==(const PoseStamp&) const = default;
};

// stopAt: an ancestor whose own changes (and those above it) do not count; nullptr for the root.
// Inline: the physics sync asks for every moved collider, and a call returning the stamp through
// memory costs more than the walk up a short chain.
inline PoseStamp StampOf(const GameObject& object, const GameObject* stopAt = nullptr) {
    PoseStamp stamp{0, 0};
    bool counting = true;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == stopAt)
            counting = false;
        if (counting)
            stamp.versions += o->transform().version();
        stamp.lineage = stamp.lineage * 1099511628211ull + reinterpret_cast<std::uintptr_t>(o);
    }
    return stamp;
}

}  // namespace eng
