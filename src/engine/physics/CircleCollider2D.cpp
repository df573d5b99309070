/*
 * Outlines a circle around the offset and keeps the radius used, which OutlineChanged compares
 * with the current one.
 */
#include "engine/physics/CircleCollider2D.h"

namespace eng {

void CircleCollider2D::Describe(Schema<CircleCollider2D>& s) {
    Collider2D::Describe(s);
    s.Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::BuildOutline(ColliderOutline& out) {
    builtRadius_ = radius;
    out.circle = true;
    out.center = offset;
    out.radius = radius;
}

}  // namespace eng
