#pragma once
// Lines and trails are drawn the same way: a band through world points whose width and colour
// blend from the start to the end, painted with a material. This builds that band on screen.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"

namespace eng {

class Camera;

struct StripStyle {
    const Material* material = nullptr;  // none: a plain colour band
    float startWidth = 0, endWidth = 0;  // world units
    Color startColor, endColor;
};

class StripBuilder final {
  public:
    StripBuilder(const StripStyle& style, const Camera& camera, size_t expectedPoints);
    // A point of the band at `world`, `t` of the way from its start (0) to its end (1).
    void Add(Vec2 world, float t);
    void Draw(Painter& painter) const;

  private:
    const StripStyle& style_;
    const Camera& camera_;
    Color tint_;
    float pixelsPerUnit_;
    std::vector<StripPoint> points_;
};

}  // namespace eng
