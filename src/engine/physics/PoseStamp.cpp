/*
 * Walks the parent chain once, summing versions below stopAt while hashing every object's address
 * into lineage up to the root, so the chain's order counts too.
 */
#include "engine/physics/PoseStamp.h"

#include "engine/scene/GameObject.h"

namespace eng {

PoseStamp StampOf(const GameObject& object, const GameObject* stopAt) {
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
