#include "engine/render/Sprite.h"

#include <SDL.h>

#include "engine/render/TextureCache.h"

namespace eng {

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)) {}

Texture::~Texture() {
    if (rendererOwner)
        rendererOwner->Forget(*this);
    SDL_FreeSurface(surface_);
}

int Texture::width() const {
    return surface_ ? surface_->w : 0;
}

int Texture::height() const {
    return surface_ ? surface_->h : 0;
}

}  // namespace eng
