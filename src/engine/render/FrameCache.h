#pragma once
// A window's frame drawn from a recorded list, with the unchanged beginning of the frame kept as a
// picture. Behind a menu or a panel most of what is drawn (the backdrop, the ceiling row, the
// plates) stays the same from one frame to the next while a few things move over it; the calls up
// to the first that changed are drawn once into a texture and copied from it afterwards, which is
// exactly what drawing them would give. Anything that differs from the kept calls (a moving
// camera, a fading panel, another screen size) draws in full again until it settles.
#include <cstddef>

#include "engine/render/DrawList.h"

struct SDL_Texture;

namespace eng {

class Painter;

class FrameCache final {
  public:
    FrameCache() = default;
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // Draws the frame's calls onto the painter's target (of `width` x `height` pixels).
    void Draw(Painter& painter, DrawList frame, int width, int height);
    // The number of the frame's first calls that came from the picture (0: drawn in full).
    size_t reused() const { return reused_; }

  private:
    void Forget();

    SDL_Texture* picture_ = nullptr;  // of the frame's size
    int width_ = 0, height_ = 0;
    DrawList kept_;      // the calls the picture holds
    DrawList previous_;  // the last frame's calls
    size_t reused_ = 0;
};

}  // namespace eng
