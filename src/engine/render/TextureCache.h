#pragma once
// The renderer-side copies of textures for one SDL renderer: made on first use, freed with the
// texture or with the cache (the renderer's end), whichever comes first. A drawn texture's own
// pixels are let go once copied, unless the cache is told to keep them for a renderer to come.
#include <cstddef>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture;

class TextureCache final {
  public:
    TextureCache(SDL_Renderer* renderer, bool keepPixels)
        : renderer_(renderer), keepPixels_(keepPixels) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The copy for this renderer, uploaded now if needed; null if the upload fails.
    SDL_Texture* Get(Texture& texture);
    void Forget(Texture& texture);
    size_t size() const { return uploaded_.size(); }

  private:
    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::unordered_set<Texture*> uploaded_;
};

}  // namespace eng
