#pragma once
// Pixel images and the sprites cut from them. Textures keep their pixels in an SDL surface; each
// renderer makes its own GPU (or software) copy on first use.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/FieldValue.h"

struct SDL_Surface;

namespace eng {

class TextureCache;

class Texture final {
  public:
    explicit Texture(SDL_Surface* surface, std::string name);  // takes ownership
    // Pixels made by `draw` (a surface of width x height, owned from then on) the first time they
    // are asked for: art a run never shows costs neither the drawing nor the memory.
    Texture(int width, int height, std::function<SDL_Surface*()> draw, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Draws a deferred texture now.
    SDL_Surface* surface() const;
    // Once a renderer holds its own copy, a texture that can draw its pixels again lets them go;
    // the next surface() draws them anew.
    void ReleasePixels() const;
    // Draws a deferred texture now and keeps the pixels for good (its drawing is about to
    // change).
    void KeepPixels() const;
    bool drawn() const { return surface_ != nullptr; }
    // Every pixel fully opaque (looked up once, drawing the texture if need be): drawn at full
    // alpha it replaces what lies under it, so it can be copied instead of blended.
    bool opaque() const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Renderer-side copy, made and freed by the renderer's TextureCache (see Painter): freed with
    // the texture or when the renderer goes, whichever is first.
    void* rendererTexture = nullptr;
    TextureCache* rendererOwner = nullptr;

  private:
    mutable SDL_Surface* surface_;
    mutable std::function<SDL_Surface*()> draw_;
    mutable int opaque_ = -1;  // unknown until first asked
    int width_, height_;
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

// A sprite field reads as the sprite's name in an inspection and in data (null when unset); a name
// is written back as the sprite of that name in the run's Assets.
template <>
struct FieldValue<Sprite> {
    static constexpr RefKind kKind = RefKind::Sprite;
    static Json Show(const Sprite& s) { return s.valid() ? Json(s.name) : Json(nullptr); }
    static Json Save(const Sprite& s) { return Show(s); }
    static void Load(Sprite& s, const Json& j, const Component& owner);
    static void References(const std::string& name, const Sprite& s,
                           std::vector<FieldReference>& out) {
        out.push_back({name, kKind, s.valid(), nullptr});
    }
};

}  // namespace eng
