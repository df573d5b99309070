#pragma once
// Pixel images and the sprites cut from them. Textures keep their pixels in an SDL surface; each
// renderer makes its own GPU (or software) copy on first use.
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace eng {

class TextureCache;

class Texture final {
  public:
    explicit Texture(SDL_Surface* surface, std::string name);  // takes ownership
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;
    const std::string& name() const { return name_; }
    // Renderer-side copy, made and freed by the renderer's TextureCache (see Painter): freed with
    // the texture or when the renderer goes, whichever is first.
    void* rendererTexture = nullptr;
    TextureCache* rendererOwner = nullptr;

  private:
    SDL_Surface* surface_;
    std::string name_;
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect region;                // pixels within the texture, top-left origin
    Vec2 pivot{0.5f, 0.5f};     // 0..1 within the region, from the bottom-left
    float pixelsPerUnit = 100;  // world size = region size / pixelsPerUnit
    std::string name;

    bool valid() const { return texture != nullptr; }
    Vec2 WorldSize() const { return {region.w / pixelsPerUnit, region.h / pixelsPerUnit}; }
};

}  // namespace eng
