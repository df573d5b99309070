/*
 * Brings an outline into the frame of the body that carries it and builds a Box2D circle or
 * polygon from the result. FrameMap maps the points; Make sends mapped corners through ConvexHull
 * and checks their count and area before Box2D gets them. The reference from shape() is to a
 * member that the next Make overwrites.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Transform.h"

namespace eng {

namespace {

// Positive when o, a, b turn left, negative when they turn right, 0 when they lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull of `points`, counter-clockwise, into `hull`, without collinear corners or corners
// closer than Box2D welds (so that b2PolygonShape::Set, which asserts on a degenerate hull, gets
// exactly this hull). `unique` is scratch; the buffers keep their storage between shapes.
void ConvexHull(const std::vector<Vec2>& points, std::vector<Vec2>& unique,
                std::vector<Vec2>& hull) {
    const float weld = 0.5f * b2_linearSlop;
    unique.clear();
    hull.clear();
    for (Vec2 p : points) {
        const bool near = std::any_of(unique.begin(), unique.end(), [&](Vec2 q) {
            return (p - q).x * (p - q).x + (p - q).y * (p - q).y < weld * weld;
        });
        if (!near)
            unique.push_back(p);
    }
    // The chains below need the points ordered by x, then y: the first and last are then sure to
    // be hull corners.
    std::sort(unique.begin(), unique.end(),
              [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (unique.size() < 3)
        return;
    hull.resize(2 * unique.size());
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {  // lower chain
        // Popping on 0 as well as on right turns is what drops collinear corners.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
            --k;
        hull[k++] = unique[i];
    }
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
            --k;
        hull[k++] = unique[i];
    }
    // The upper chain ends on the starting point again, so the last entry goes. Three points on
    // one line leave only 2 corners, which Make rejects.
    hull.resize(k - 1);
}

float Area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

}  // namespace

FrameMap::FrameMap(const Transform& collider, const Transform& frame)
    : collider_(collider), same_(&collider == &frame) {
    const Vec3 s = collider.lossyScale();
    scale_ = {s.x, s.y};
    // Absolute values, so a mirrored object keeps a positive radius: scale (2, -3) gives 3.
    radiusScale_ = std::max(std::fabs(s.x), std::fabs(s.y));
    if (!same_) {
        origin_ = frame.position().xy();
        const float angle = frame.rotationZ() * kDeg2Rad;
        cos_ = std::cos(angle);
        sin_ = std::sin(angle);
    }
}

Vec2 FrameMap::operator()(Vec2 local) const {
    if (same_)
        return {local.x * scale_.x, local.y * scale_.y};
    // Through world space, then turned back by the frame's angle: with the frame at 90 degrees, an
    // offset of (0, 1) becomes (1, 0).
    const Vec2 d = collider_.TransformPoint(Vec3{local.x, local.y, 0}).xy() - origin_;
    return {cos_ * d.x + sin_ * d.y, -sin_ * d.x + cos_ * d.y};
}

bool ColliderShape::Make(const ColliderOutline& outline, const FrameMap& map) {
    circle_ = outline.circle;
    if (circle_) {
        const Vec2 c = map(outline.center);
        circleShape_.m_p.Set(c.x, c.y);
        circleShape_.m_radius = outline.radius * map.radiusScale();
        return circleShape_.m_radius > b2_linearSlop;
    }
    mapped_.clear();
    for (Vec2 p : outline.points)
        mapped_.push_back(map(p));
    ConvexHull(mapped_, unique_, hull_);
    const std::vector<Vec2>& hull = hull_;
    // Must precede the copy below, as `corners` has room for b2_maxPolygonVertices only. The area
    // is positive because the hull runs counter-clockwise, even for a mirrored outline.
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices ||
        Area(hull) < b2_linearSlop * b2_linearSlop)
        return false;
    b2Vec2 corners[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i)
        corners[i].Set(hull[i].x, hull[i].y);
    polygonShape_.Set(corners, static_cast<int32>(hull.size()));
    return true;
}

const b2Shape& ColliderShape::shape() const {
    if (circle_)
        return circleShape_;
    return polygonShape_;
}

}  // namespace eng
