#pragma once
// No window: frames are drawn by SDL's software renderer into a surface of the Screen's size,
// exactly as the window would show them. Input comes from automation, which writes Input itself.
#include <memory>
#include <string>

#include "engine/backend/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class Painter;

class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend();
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    bool Init(Services& services, std::string* error) override;
    void PollEvents(Services& services) override;
    // Marks a frame as presented; it is drawn when first looked at (SaveShot, frame()), from the
    // scene as it stands then. A Screen resized since gets a surface of its new size.
    void Present(Scene& scene) override;
    bool SaveShot(const std::filesystem::path& file, std::string* error) override;
    bool realTime() const override { return false; }

    // The last presented frame (null before the first).
    SDL_Surface* frame();

  private:
    bool MakeSurface(int w, int h, std::string* error);
    void Draw();

    Services* services_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    bool presented_ = false;
    bool dirty_ = false;
    Scene* lastScene_ = nullptr;  // used only without a scene manager (tests)
};

}  // namespace eng
