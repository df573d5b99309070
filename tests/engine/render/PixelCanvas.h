#pragma once
// Test support: an offscreen software target with a Painter, and pixel reads in the engine's
// bottom-left screen coordinates.
#include <SDL.h>

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace testing_support {

struct Rgba {
    int r, g, b, a;
};

// The pixel whose centre is nearest to (x, y), y counted up from the bottom row.
inline Rgba PixelAt(SDL_Surface* surface, float x, float y) {
    const int col = static_cast<int>(x);
    const int row = surface->h - 1 - static_cast<int>(y);
    Uint32 value = 0;
    SDL_LockSurface(surface);
    const auto* line = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch;
    SDL_memcpy(&value, line + col * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

inline bool Near(Rgba p, Rgba want, int tolerance = 8) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance && std::abs(p.a - want.a) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, Rgba p) {
    return os << "rgba(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

class PixelCanvas {
  public:
    PixelCanvas(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          painter_(std::make_unique<eng::Painter>(renderer_, w, h)) {}
    ~PixelCanvas() {
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    eng::Painter& painter() { return *painter_; }
    SDL_Surface* surface() { return surface_; }
    Rgba At(float x, float y) {
        SDL_RenderFlush(renderer_);
        return PixelAt(surface_, x, y);
    }
    // Drops the painter (and with it the renderer's texture copies) early.
    void DropPainter() { painter_.reset(); }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<eng::Painter> painter_;
};

// A texture of solid colour columns, left to right, each `columnWidth` pixels wide.
inline std::shared_ptr<eng::Texture> Stripes(std::initializer_list<Uint32> argb, int columnWidth,
                                             int height) {
    const int w = columnWidth * static_cast<int>(argb.size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, height, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (Uint32 colour : argb) {
        SDL_Rect column{x, 0, columnWidth, height};
        SDL_FillRect(s, &column, colour);
        x += columnWidth;
    }
    return std::make_shared<eng::Texture>(s, "stripes");
}

inline eng::Sprite SpriteOf(std::shared_ptr<eng::Texture> t, float pixelsPerUnit = 100) {
    eng::Sprite s;
    s.region = eng::Rect{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())};
    s.pixelsPerUnit = pixelsPerUnit;
    s.name = t->name();
    s.texture = std::move(t);
    return s;
}

}  // namespace testing_support
