/*
 * Draws frames lazily into a memory surface. Present just notes that a frame is due; frame() and
 * SaveShot call Draw, which renders at most once per Present and rebuilds the surface, renderer
 * and painter when the Screen has changed size. Init must come first, since it stores the services
 * that the rest reads.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/render/PngFile.h"
#include "engine/platform/Services.h"
#include "engine/render/Assets.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

namespace eng {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
    // The painter uses the renderer and the renderer draws into the surface, so they go in that
    // order.
    painter_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

bool HeadlessBackend::MakeSurface(int w, int h, std::string* error) {
    painter_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Covers both failures: without a surface no renderer is tried, and it stays null.
    if (!renderer_) {
        if (error)
            *error = "headless renderer " + std::to_string(w) + "x" + std::to_string(h) + ": " +
                     SDL_GetError();
        return false;
    }
    painter_ = std::make_unique<Painter>(renderer_, w, h);
    try {
        // A new painter comes with each new surface, so the fonts are set again here.
        painter_->SetFonts(Assets::Of(*services_).fonts);
    } catch (const AssetError& e) {
        if (error)
            *error = e.what();
        return false;
    }
    return true;
}

bool HeadlessBackend::Init(Services& services, std::string* error) {
    services_ = &services;
    return MakeSurface(services.screen.width, services.screen.height, error);
}

void HeadlessBackend::PollEvents(Services& services) {
    (void)services;  // automation writes Input itself
}

void HeadlessBackend::Present(Scene& scene) {
    // Drawing in software costs milliseconds; headless runs step thousands of frames and look at a
    // few, so the frame is drawn when it is looked at.
    lastScene_ = &scene;
    // presented_ stays set from the first frame on, while Draw clears dirty_, so two looks at the
    // same frame draw it once.
    presented_ = true;
    dirty_ = true;
}

void HeadlessBackend::Draw() {
    if (!dirty_)
        return;
    dirty_ = false;
    // The manager is asked at drawing time, so a scene change after Present shows the new scene.
    Scene* scene = services_->sceneManager ? services_->sceneManager->Current() : lastScene_;
    if (!scene)
        return;
    const Screen& screen = services_->screen;
    if (!surface_ || surface_->w != screen.width || surface_->h != screen.height) {
        std::string error;
        if (!MakeSurface(screen.width, screen.height, &error))
            throw std::runtime_error(error);
    }
    RenderSystem::Draw(*painter_, *scene);
    painter_->EndFrame();
    SDL_RenderPresent(renderer_);
}

SDL_Surface* HeadlessBackend::frame() {
    if (!presented_)
        return nullptr;
    Draw();
    // The backend keeps ownership, and a later Draw after a resize frees this surface, so callers
    // should not hold on to it.
    return surface_;
}

bool HeadlessBackend::SaveShot(const std::filesystem::path& file, std::string* error) {
    if (!presented_) {
        if (error)
            *error = "no frame to save yet";
        return false;
    }
    Draw();
    // Taking the error code keeps create_directories from throwing; if the folder is missing,
    // SavePng fails to open the file and gives the reason.
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    return SavePng(surface_, file, error);
}

}  // namespace eng
