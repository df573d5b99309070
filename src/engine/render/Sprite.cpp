/*
 * Manages the pixels behind sprites and resolves sprite names found in data. A texture either owns
 * a finished surface or holds a function that draws one on first demand, and the second kind can
 * drop its pixels and draw them again. The const methods share this lazily filled state, so even a
 * query such as opaque() may draw, and may throw.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/render/Assets.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Component.h"

namespace eng {

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface),
      width_(surface ? surface->w : 0),
      height_(surface ? surface->h : 0),
      name_(std::move(name)) {}

Texture::Texture(int width, int height, std::function<SDL_Surface*()> draw, std::string name)
    : surface_(nullptr),
      draw_(std::move(draw)),
      width_(width),
      height_(height),
      name_(std::move(name)) {}

SDL_Surface* Texture::surface() const {
    if (!surface_ && draw_) {
        SDL_Surface* made = draw_();
        // Width and height were promised before any drawing, so a picture of another size is
        // refused; SDL_FreeSurface accepts null.
        if (!made || made->w != width_ || made->h != height_) {
            SDL_FreeSurface(made);
            throw std::runtime_error("texture " + name_ + ": drawing made no picture of its size");
        }
        surface_ = made;
    }
    return surface_;
}

void Texture::ReleasePixels() const {
    if (!draw_ || !surface_)
        return;
    // Must come before the free: asked afterwards, opaque() would draw the picture again.
    opaque();  // known from now on without drawing again
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Texture::KeepPixels() const {
    surface();
    // Cleared only after surface() has succeeded; from here on ReleasePixels does nothing.
    draw_ = nullptr;  // whatever the drawing held on to goes with it
}

bool Texture::opaque() const {
    if (opaque_ < 0) {
        SDL_Surface* px = surface();
        // A format without an alpha mask is opaque as it stands. With alpha, only 4-byte pixels
        // are scanned; other formats count as not opaque.
        bool all = px && px->format->Amask == 0;
        if (px && !all && px->format->BytesPerPixel == 4 && SDL_LockSurface(px) == 0) {
            const Uint32 mask = px->format->Amask;
            all = true;
            for (int y = 0; all && y < px->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(px->pixels) + y * px->pitch);
                for (int x = 0; x < px->w; ++x)
                    all &= (row[x] & mask) == mask;
            }
            SDL_UnlockSurface(px);
        }
        opaque_ = all ? 1 : 0;
    }
    return opaque_ == 1;
}

Texture::~Texture() {
    // The renderer's copy is tied to this object, so its cache must drop it before the texture
    // goes.
    if (rendererOwner)
        rendererOwner->Forget(*this);
    SDL_FreeSurface(surface_);
}

void FieldValue<Sprite>::Load(Sprite& s, const Json& j, const Component& owner) {
    if (j.is_null()) {
        s = {};
        return;
    }
    if (!j.is_string())
        throw FieldError("not a sprite's name: " + j.dump());
    // A picture drawn for one object alone is not in the run's Assets: its own name keeps it.
    if (s.valid() && s.name == j.get<std::string>())
        return;
    const Assets& assets = Assets::Of(owner.services());
    // Checked before assigning, so an unknown name throws and leaves the sprite unchanged.
    if (!assets.HasSprite(j.get<std::string>()))
        throw FieldError("no sprite named " + j.get<std::string>());
    s = assets.sprite(j.get<std::string>());
}

}  // namespace eng
