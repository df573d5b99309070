#pragma once
// The game's textures, sprites and fonts by name, one per run (a Service). Anything asked for but
// absent is an AssetError whose message is the one line to show: "missing sprite: hook".
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Services.h"
#include "engine/render/AssetError.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"

namespace eng {

class Scene;

class Assets final : public Service {
  public:
    // The run's Assets, provided on first use.
    static Assets& Of(Services& services);

    FontFiles fonts;

    // Adding under a name already used replaces the earlier one.
    void AddTexture(std::shared_ptr<Texture> texture);  // under texture->name()
    void AddSprite(Sprite sprite);                      // under sprite.name
    // The sprite under `name`, drawn by `draw` the first time it is asked for: generated art is
    // drawn once per run, however often the scene that shows it is rebuilt.
    const Sprite& SpriteOnce(const std::string& name, const std::function<Sprite()>& draw);
    // A PNG from disk, added under `name`.
    std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file, std::string name);

    bool HasTexture(const std::string& name) const { return textures_.count(name) > 0; }
    bool HasSprite(const std::string& name) const { return sprites_.count(name) > 0; }
    std::shared_ptr<Texture> texture(const std::string& name) const;
    const Sprite& sprite(const std::string& name) const;
    // Adds, under its name, each sprite a field of the scene holds that is not here yet: art drawn
    // for one object alone, so that scene data can name it too.
    void AddSpritesOf(const Scene& scene);

  private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace eng
