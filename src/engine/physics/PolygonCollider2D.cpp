/*
 * Hands over the polygon's corners shifted by the offset, and keeps the unshifted list that later
 * change checks compare against.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace eng {

void PolygonCollider2D::Reflect(FieldWriter& out) const {
    Collider2D::Reflect(out);
    out.Add("points", points);
}

void PolygonCollider2D::BuildOutline(ColliderOutline& out) {
    builtPoints_ = points;
    out.circle = false;
    out.points.clear();
    for (Vec2 p : points)
        out.points.push_back(p + offset);
}

}  // namespace eng
