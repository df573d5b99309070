#pragma once
// The result of a 2D ray cast: empty (false) on a miss.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Collider2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;          // where the ray meets the collider's surface
    Vec2 normal;         // the surface normal there
    float distance = 0;  // from the origin to the point
    float fraction = 0;  // distance / the cast's length
    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace eng
