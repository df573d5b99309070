/*
 * Gives the outline as a centre and a radius, and records the radius that OutlineChanged compares
 * with later edits.
 */
#include "engine/physics/CircleCollider2D.h"

namespace eng {

void CircleCollider2D::Reflect(FieldWriter& out) const {
    Collider2D::Reflect(out);
    out.Add("radius", radius);
}

void CircleCollider2D::BuildOutline(ColliderOutline& out) {
    builtRadius_ = radius;
    out.circle = true;
    out.center = offset;
    out.radius = radius;
}

}  // namespace eng
