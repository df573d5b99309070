/*
 * Records where the object has been and draws those points as a band. LateUpdate takes the
 * samples; WorldBounds and Render read them and, while emitting, add the object's present
 * position, so the band reaches the object between stored points. Ages are measured from now_, the
 * time of the latest sample.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/StripBuilder.h"
#include "engine/scene/GameObject.h"

namespace eng {

void TrailRenderer::LateUpdate() {
    Sample(services().time.time);
}

void TrailRenderer::Sample(double now) {
    now_ = now;
    // A vector, trimmed at the front: a trail holds few points, and its storage is kept from
    // frame to frame where a deque would take and free blocks as it moves along.
    const auto fresh = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.born <= time; });
    // Points are stored in order of birth, so the first one young enough ends the expired run; if
    // there is none, the list empties. This precedes the emitting test so that a stopped trail
    // still fades.
    points_.erase(points_.begin(), fresh);
    if (!emitting)
        return;
    const Vec2 here = transform().position().xy();
    // Measured from the last stored point, so slow movement adds up: at 0.02 a frame and a spacing
    // of 0.05, the third frame stores one.
    if (points_.empty() || Vec2::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back(Point{here, now});
}

bool TrailRenderer::WorldBounds(Rect& out) const {
    // While emitting, one stored point is enough, as the object's position supplies the other end.
    if (points_.size() < 2 && !(emitting && !points_.empty()))
        return false;
    Vec2 lo = points_.front().position, hi = lo;
    auto grow = [&](Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    for (const Point& p : points_)
        grow(p.position);
    if (emitting)
        grow(transform().position().xy());
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    out = Rect{lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
    return true;
}

void TrailRenderer::Render(Painter& painter, const Camera& camera) {
    // Newest first: the object's own position heads the trail while it emits.
    std::vector<Point> chain;
    chain.reserve(points_.size() + 1);
    if (emitting)
        chain.push_back(Point{transform().position().xy(), now_});
    // Skips points that coincide with the one before, such as a sample just stored at the object's
    // position.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (chain.empty() || Vec2::Distance(chain.back().position, it->position) > 1e-4f)
            chain.push_back(*it);
    // Also keeps the division by time below from dividing by zero.
    if (chain.size() < 2 || time <= 0)
        return;
    const StripStyle style{material.get(), startWidth, endWidth, startColor, endColor};
    StripBuilder strip(style, camera, chain.size());
    for (const Point& p : chain)
        strip.Add(p.position, Clamp01(static_cast<float>((now_ - p.born) / time)));
    strip.Draw(painter);
}

void TrailRenderer::Describe(Schema<TrailRenderer>& s) {
    s.Field("time", &TrailRenderer::time);
    s.Field("startWidth", &TrailRenderer::startWidth);
    s.Field("endWidth", &TrailRenderer::endWidth);
    s.Field("emitting", &TrailRenderer::emitting);
    s.Derived("positionCount", &TrailRenderer::positionCount);
    s.Field("sortingOrder", &TrailRenderer::sortingOrder);
    s.Operation("Clear", &TrailRenderer::Clear);
}

}  // namespace eng
