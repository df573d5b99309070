/*
 * Keeps plain pointers to a scene's cameras, world renderers and layers and turns them into a
 * frame. Registration only appends or erases, while filtering and sorting run anew for each frame,
 * so a changed sortingOrder or depth counts from the next one without registering again. A frame
 * clears to black, draws the sorted renderers clipped to the main camera's rect, then the layers.
 * Nothing here owns what it points to, so an object must be removed before it dies.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/WorldRenderer.h"

namespace eng {

namespace {

// Touching edges count as overlap: spans 0 to 10 and 10 to 15 pass, and so does a box of no size
// on the border.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void RenderSystem::AddCamera(Camera& camera) {
    cameras_.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    Erase(cameras_, &camera);
}

void RenderSystem::AddRenderer(WorldRenderer& renderer) {
    // The counter never goes back, so a renderer that leaves and rejoins draws after its equals.
    renderer.registrationIndex = nextRegistration_++;
    renderers_.push_back(&renderer);
}

void RenderSystem::RemoveRenderer(WorldRenderer& renderer) {
    Erase(renderers_, &renderer);
}

void RenderSystem::AddLayer(RenderLayer& layer) {
    layers_.push_back(&layer);
}

void RenderSystem::RemoveLayer(RenderLayer& layer) {
    Erase(layers_, &layer);
}

Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled())
            return c;
    return nullptr;
}

std::vector<WorldRenderer*> RenderSystem::VisibleRenderers() const {
    std::vector<WorldRenderer*> visible;
    const Camera* camera = mainCamera();
    if (!camera)
        return visible;
    const Rect view = camera->ViewWorldRect();
    for (WorldRenderer* r : renderers_) {
        Rect bounds;
        if (r->isActiveAndEnabled() && r->WorldBounds(bounds) && Overlaps(bounds, view))
            visible.push_back(r);
    }
    // std::sort does not keep ties in place; the unique registrationIndex settles them, so equal
    // sprites cannot swap between frames.
    std::sort(visible.begin(), visible.end(), [](const WorldRenderer* a, const WorldRenderer* b) {
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        const float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb)
            return za > zb;
        return a->registrationIndex < b->registrationIndex;
    });
    return visible;
}

void RenderSystem::Draw(Painter& painter, Scene& scene) {
    scene.System<RenderSystem>().DrawFrame(painter);
}

void RenderSystem::DrawFrame(Painter& painter) {
    painter.Clear(Color::Black());
    if (Camera* camera = mainCamera()) {
        const Rect view = camera->pixelRect();
        painter.FillRect(view, camera->backgroundColor);
        painter.ClipTo(view);
        for (WorldRenderer* r : VisibleRenderers())
            r->Render(painter, *camera);
        // Layers may cover the letterbox bars too, so the clip has to go first.
        painter.Unclip();
    }
    // Sorting a copy leaves layers_ in joining order, which the stable sort relies on for ties.
    std::vector<RenderLayer*> layers = layers_;
    std::stable_sort(layers.begin(), layers.end(), [](const RenderLayer* a, const RenderLayer* b) {
        return a->LayerOrder() < b->LayerOrder();
    });
    for (RenderLayer* layer : layers)
        layer->Draw(painter);
}

}  // namespace eng
