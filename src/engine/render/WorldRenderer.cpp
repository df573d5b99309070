/*
 * Joins and leaves the scene's RenderSystem; leaving looks the system up and does nothing when
 * none is found.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

namespace eng {

void WorldRenderer::Attached() {
    scene().System<RenderSystem>().AddRenderer(*this);
}

void WorldRenderer::Detached() {
    if (auto* system = scene().FindSystem<RenderSystem>())
        system->RemoveRenderer(*this);
}

}  // namespace eng
