#pragma once
// Something drawn after the world, in screen pixels: the UI canvas, the advertisement overlay.
// Layers register with the scene's RenderSystem and are drawn in ascending order.
namespace eng {

class Painter;

class RenderLayer {
  public:
    virtual ~RenderLayer() = default;
    virtual int LayerOrder() const = 0;
    virtual void Draw(Painter& painter) = 0;
};

}  // namespace eng
