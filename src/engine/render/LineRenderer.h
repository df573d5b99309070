#pragma once
// A band through two or more points, its width and colour running from start to end, painted
// with a material whose texture repeats mainTextureScale.x times along the whole line.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/WorldRenderer.h"

namespace eng {

class LineRenderer final : public WorldRenderer {
    QUILL_COMPONENT(LineRenderer)

    std::shared_ptr<Material> material;  // shared: the game retunes it while the line shows it
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;  // false: positions are in the object's local space

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 position);
    void SetPositions(std::vector<Vec3> positions);
    void SetColor(Color c) { startColor = endColor = c; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    bool WorldBounds(Rect& out) const override;
    void Render(Painter& painter, const Camera& camera) override;
    static void Describe(Schema<LineRenderer>& s);

  private:
    Vec2 WorldPoint(int index) const;
    std::vector<Vec3> positions_{Vec3{}, Vec3{}};
};

}  // namespace eng
