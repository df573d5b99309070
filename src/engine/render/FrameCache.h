#pragma once
// A window's frame drawn from a recorded list onto a target that keeps its pixels from one frame to
// the next. Behind a menu or a panel most of what is drawn (the backdrop, the ceiling row, the
// plates, a veil over them all) stays the same while a few things move or change size among it.
// The calls of a frame are matched with the last frame's, and only where an unmatched call (one
// that changed, came or went) reaches is the frame drawn anew: every call that reaches there, in
// its order, clipped to the place. That is exactly what drawing the whole list would give. A list
// that differs over most of the frame (a moving camera), one that does not start from a cleared
// target, another size or another target draws in full.
#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Texture;

namespace eng {

class Painter;

class FrameCache final {
  public:
    FrameCache();
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // Draws the frame's calls onto the painter's target (of `width` x `height` pixels). Nothing
    // else may draw on that target between two frames.
    void Draw(Painter& painter, DrawList frame, int width, int height);
    // Of the last frame: its drawing calls left as the target held them (0 when drawn in full),
    // and the share of its pixels drawn anew (1: in full).
    size_t kept() const { return kept_; }
    double redrawn() const { return redrawn_; }

    struct Item;  // a drawing call of a list, as the cache sees it

  private:
    SDL_Texture* target_ = nullptr;  // what the last frame was drawn on, while it still shows it
    int width_ = 0, height_ = 0;
    int logicalW_ = 0, logicalH_ = 0;  // the painter's screen then
    DrawList previous_;
    std::vector<Item> previousItems_;
    size_t kept_ = 0;
    double redrawn_ = 1;
};

}  // namespace eng
