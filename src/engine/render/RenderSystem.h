#pragma once
// The scene's drawing: cameras, world renderers and the layers drawn over the world.
//
// Draw order of world renderers, one rule: sortingOrder ascending, then world z descending (the
// farther from the camera, the earlier), then the order in which they joined the scene. Layers
// (UI canvas, overlays) follow in ascending LayerOrder, ties in the order they were added.
#include <vector>

#include "engine/scene/Scene.h"

namespace eng {

class Camera;
class Painter;
class RenderLayer;
class WorldRenderer;

class RenderSystem final : public SceneSystem {
  public:
    explicit RenderSystem(Scene& scene) { (void)scene; }

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddRenderer(WorldRenderer& renderer);
    void RemoveRenderer(WorldRenderer& renderer);
    void AddLayer(RenderLayer& layer);
    void RemoveLayer(RenderLayer& layer);

    // The first active and enabled camera to have joined; null when there is none.
    Camera* mainCamera() const;

    // One frame: the camera's background inside its rect, black letterbox bars, the visible
    // world renderers in draw order, then the layers. Without a camera only the layers draw,
    // over black.
    static void Draw(Painter& painter, Scene& scene);

    // The renderers that would draw this frame, in draw order (culled and filtered).
    std::vector<WorldRenderer*> VisibleRenderers() const;

  private:
    void DrawFrame(Painter& painter);

    std::vector<Camera*> cameras_;
    std::vector<WorldRenderer*> renderers_;
    std::vector<RenderLayer*> layers_;
    long long nextRegistration_ = 0;
};

}  // namespace eng
