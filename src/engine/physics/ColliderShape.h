#pragma once
// Turns a collider's outline into the Box2D shape it has on the body that carries it.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace eng {

class Transform;

// Maps points of a collider's object space (scale applied) into the frame of the body that
// carries the collider: the frame object's position and rotation, without its scale.
class FrameMap final {
  public:
    FrameMap(const Transform& collider, const Transform& frame);
    Vec2 operator()(Vec2 local) const;
    // A circle keeps its roundness: its radius takes the larger scale axis.
    float radiusScale() const { return radiusScale_; }

  private:
    const Transform& collider_;
    bool same_;
    Vec2 scale_;
    Vec2 origin_;
    float cos_ = 1, sin_ = 0;
    float radiusScale_ = 1;
};

// Kept by its user between shapes: its buffers then allocate only for the largest outline.
class ColliderShape {
  public:
    // False when the mapped outline has no area (or, for a polygon, more corners than Box2D
    // takes): such a collider gets no fixture.
    bool Make(const ColliderOutline& outline, const FrameMap& map);
    const b2Shape& shape() const;

  private:
    bool circle_ = false;
    b2CircleShape circleShape_;
    b2PolygonShape polygonShape_;
    std::vector<Vec2> mapped_, unique_, hull_;  // scratch of Make
};

}  // namespace eng
