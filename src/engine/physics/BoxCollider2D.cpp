/*
 * Turns the box's size and offset into four counter-clockwise corners, and records the size so
 * that OutlineChanged can tell a later edit.
 */
#include "engine/physics/BoxCollider2D.h"

namespace eng {

void BoxCollider2D::Reflect(FieldWriter& out) const {
    Collider2D::Reflect(out);
    out.Add("size", size);
}

void BoxCollider2D::BuildOutline(ColliderOutline& out) {
    builtSize_ = size;
    const Vec2 h = size * 0.5f;
    out.circle = false;
    out.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                  offset + Vec2{-h.x, h.y}};
}

}  // namespace eng
