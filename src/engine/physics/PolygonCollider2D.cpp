/*
 * Supplies the corners, shifted by the offset, as an outline and remembers the unshifted list so
 * that later edits are noticed.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace eng {

void PolygonCollider2D::Describe(Schema<PolygonCollider2D>& s) {
    Collider2D::Describe(s);
    s.Field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::BuildOutline(ColliderOutline& out) {
    builtPoints_ = points;
    out.circle = false;
    out.points.clear();
    for (Vec2 p : points)
        out.points.push_back(p + offset);
}

}  // namespace eng
