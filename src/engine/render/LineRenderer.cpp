/*
 * Keeps a line's points and turns them into a strip for the painter, and moves the line's material
 * to and from scene data. Bounds and drawing both take their points through WorldPoint, so the two
 * agree on where the line lies, and both give up below two points. Drawing measures the length up
 * to each point, then hands StripBuilder each point with its share of the whole.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/StripBuilder.h"
#include "engine/scene/GameObject.h"

namespace eng {

// A negative count empties the line. Shrinking drops points from the end; growing keeps the
// present ones and appends value-initialised ones.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("line position " + std::to_string(index));
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("line position " + std::to_string(index));
    positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::vector<Vec3> positions) {
    positions_ = std::move(positions);
}

// Does not check the index, unlike GetPosition: callers keep it within 0 to positionCount() - 1.
Vec2 LineRenderer::WorldPoint(int index) const {
    const Vec3 p = positions_[static_cast<size_t>(index)];
    return useWorldSpace ? p.xy() : transform().TransformPoint(p).xy();
}

bool LineRenderer::WorldBounds(Rect& out) const {
    if (positionCount() < 2)
        return false;
    Vec2 lo = WorldPoint(0), hi = lo;
    for (int i = 1; i < positionCount(); ++i) {
        const Vec2 p = WorldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Half the larger width goes on every side: widths 0.2 and 0.6 give a pad of 0.3, so a level
    // line gets a box 0.6 high instead of a flat one.
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    out = Rect{lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
    return true;
}

void LineRenderer::Render(Painter& painter, const Camera& camera) {
    const int n = positionCount();
    if (n < 2)
        return;
    std::vector<Vec2> world(static_cast<size_t>(n));
    std::vector<float> along(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        world[static_cast<size_t>(i)] = WorldPoint(i);
        if (i > 0)
            along[static_cast<size_t>(i)] =
                along[static_cast<size_t>(i - 1)] +
                Vec2::Distance(world[static_cast<size_t>(i)], world[static_cast<size_t>(i - 1)]);
    }
    // Points at x = 0, 3 and 4 give lengths 0, 3, 4 and shares 0, 0.75, 1. When all points
    // coincide the length is 0, and dividing by 1 instead keeps the shares at 0 rather than NaN.
    const float total = along.back() > 0 ? along.back() : 1.0f;
    const StripStyle style{material.get(), startWidth, endWidth, startColor, endColor};
    StripBuilder strip(style, camera, world.size());
    for (size_t i = 0; i < world.size(); ++i)
        strip.Add(world[i], along[i] / total);
    strip.Draw(painter);
}

Json FieldValue<std::shared_ptr<Material>>::Show(const std::shared_ptr<Material>& m) {
    if (!m)
        return nullptr;
    return {{"name", m->name},
            {"mainTexture", FieldValue<Sprite>::Save(m->mainTexture)},
            {"mainTextureScale", ToJson(m->mainTextureScale)},
            {"color", ToJson(m->color)}};
}

void FieldValue<std::shared_ptr<Material>>::Load(std::shared_ptr<Material>& m, const Json& j,
                                                 const Component& owner) {
    if (j.is_null()) {
        m = nullptr;
        return;
    }
    const auto member = [&j](const char* key) -> const Json& {
        return field_detail::Member(j, key, "a material");
    };
    // Filled apart from m and moved in last: an exception midway leaves the old material in place,
    // and other holders of that one never see these values.
    auto read = std::make_shared<Material>();
    FieldValue<std::string>::Load(read->name, member("name"), owner);
    FieldValue<Sprite>::Load(read->mainTexture, member("mainTexture"), owner);
    FieldValue<Vec2>::Load(read->mainTextureScale, member("mainTextureScale"), owner);
    FieldValue<Color>::Load(read->color, member("color"), owner);
    m = std::move(read);
}

void LineRenderer::Describe(Schema<LineRenderer>& s) {
    s.DataOnly(
        "material", [](const LineRenderer& l) { return l.material; },
        [](LineRenderer& l, std::shared_ptr<Material> m) { l.material = std::move(m); });
    s.Field("positions", &LineRenderer::positions_);
    s.Derived("positionCount", &LineRenderer::positionCount);
    s.Field("startWidth", &LineRenderer::startWidth);
    s.Field("endWidth", &LineRenderer::endWidth);
    s.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    s.Field("sortingOrder", &LineRenderer::sortingOrder);
    // Without a material this reports 1, 1, the same as a new Material's scale.
    s.Derived("mainTextureScale", [](const LineRenderer& l) {
        return l.material ? l.material->mainTextureScale : Vec2{1, 1};
    });
}

}  // namespace eng
