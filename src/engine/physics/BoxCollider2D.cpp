/*
 * Gives a box collider its outline and keeps the size used, so OutlineChanged can detect a later
 * edit.
 */
#include "engine/physics/BoxCollider2D.h"

namespace eng {

void BoxCollider2D::Describe(Schema<BoxCollider2D>& s) {
    Collider2D::Describe(s);
    s.Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::BuildOutline(ColliderOutline& out) {
    builtSize_ = size;
    const Vec2 h = size * 0.5f;
    out.circle = false;
    // Counter-clockwise from the lower left for a positive size; {1, 1} puts corners 0.5 from the
    // offset on each axis.
    out.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                  offset + Vec2{-h.x, h.y}};
}

}  // namespace eng
