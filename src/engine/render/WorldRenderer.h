#pragma once
// Base of every component the RenderSystem draws in the world: it joins the scene's RenderSystem
// when attached and leaves when detached. Drawn only while active and enabled.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera;
class Painter;

class WorldRenderer : public Component {
  public:
    int sortingOrder = 0;  // lower draws first

    // The world-space box of what it would draw, for culling; false when there is nothing.
    virtual bool WorldBounds(Rect& out) const = 0;
    virtual void Render(Painter& painter, const Camera& camera) = 0;

    void Attached() override;
    void Detached() override;

    // Set by the RenderSystem: order of joining, the last tie-break of the draw order.
    long long registrationIndex = 0;
};

}  // namespace eng
