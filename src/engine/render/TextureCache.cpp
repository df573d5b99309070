/*
 * Maps textures to their copies for one SDL renderer. The link is kept on both sides, in the
 * texture's own fields and in uploaded_, and the two must change together. A texture holds one
 * copy at a time, so asking another cache for it moves it there.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/render/Sprite.h"

namespace eng {

TextureCache::~TextureCache() {
    for (Texture* t : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(t->rendererTexture));
        t->rendererTexture = nullptr;
        t->rendererOwner = nullptr;
    }
}

SDL_Texture* TextureCache::Get(Texture& texture) {
    if (texture.rendererOwner == this)
        return static_cast<SDL_Texture*>(texture.rendererTexture);
    if (texture.rendererOwner)
        texture.rendererOwner->Forget(texture);
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, texture.surface());
    // Nothing has been recorded yet, so the next Get() tries the upload again.
    if (!made)
        return nullptr;
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    texture.rendererTexture = made;
    texture.rendererOwner = this;
    uploaded_.insert(&texture);
    if (!keepPixels_)
        texture.ReleasePixels();  // the renderer has its own copy now
    return made;
}

void TextureCache::Forget(Texture& texture) {
    if (texture.rendererOwner != this)
        return;
    SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.rendererTexture));
    texture.rendererTexture = nullptr;
    texture.rendererOwner = nullptr;
    // The set must not keep a pointer to a texture about to die.
    uploaded_.erase(&texture);
}

}  // namespace eng
