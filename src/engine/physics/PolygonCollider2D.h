#pragma once
// A convex polygon through the given corners (offset added). Box2D shapes are convex with at most
// eight corners: other point lists take their convex hull, and a hull of more than eight corners
// or without area gives the collider no shape at all (it neither collides, triggers nor is hit).
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D final : public Collider2D {
    QUILL_COMPONENT(PolygonCollider2D)

    std::vector<Vec2> points;

    static void Describe(Schema<PolygonCollider2D>& s);

  protected:
    void BuildOutline(ColliderOutline& out) override;
    bool OutlineChanged() const override { return points != builtPoints_; }

  private:
    std::vector<Vec2> builtPoints_;
};

}  // namespace eng
