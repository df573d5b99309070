#pragma once
// A fading band behind a moving object: each frame, in its late per-frame call, it records where
// its object is (so frames that are never drawn still count), and points older than `time`
// seconds fall away. Width and colour run from the newest point (start) to the
// oldest (end).
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/WorldRenderer.h"

namespace eng {

class TrailRenderer final : public WorldRenderer {
    QUILL_COMPONENT(TrailRenderer)

    TrailRenderer() { points_.reserve(kReservedPoints); }

    float time = 0.3f;  // seconds a point lives
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    float minVertexDistance = 0.05f;  // a new point once the object moved this far
    bool emitting = true;             // false: no new points; the old ones still fade
    std::shared_ptr<Material> material;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    // A pooled object shown again somewhere else starts a fresh trail, not a streak from where it
    // was last seen.
    void OnEnable() override { Clear(); }
    void LateUpdate() override;

    bool WorldBounds(Rect& out) const override;
    void Render(Painter& painter, const Camera& camera) override;
    static void Describe(Schema<TrailRenderer>& s);

  private:
    // Records the object's position at game time `now` and drops expired points.
    void Sample(double now);

    struct Point {
        Vec2 position;
        double born;
    };
    // Room for a trail's usual length, so that a trail that starts mid-run allocates nothing.
    static constexpr size_t kReservedPoints = 64;
    std::vector<Point> points_;  // oldest first
    double now_ = 0;
};

}  // namespace eng
