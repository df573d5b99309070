#pragma once
// The renderer-side copies of textures for one SDL renderer: made on first use, freed with the
// texture or with the cache (the renderer's end), whichever comes first.
#include <cstddef>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture;

class TextureCache final {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The copy for this renderer, uploaded now if needed; null if the upload fails.
    SDL_Texture* Get(Texture& texture);
    void Forget(Texture& texture);
    size_t size() const { return uploaded_.size(); }

  private:
    SDL_Renderer* renderer_;
    std::unordered_set<Texture*> uploaded_;
};

}  // namespace eng
