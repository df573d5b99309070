/*
 * Keeps textures and sprites in two maps by name, which the loading and adding methods fill and
 * the lookups read, throwing AssetError for an absent name. AddTexture and AddSprite overwrite an
 * entry, while SpriteOnce and AddSpritesOf leave an existing one as it is.
 */
#include "engine/render/Assets.h"

#include "engine/scene/Scene.h"

#include "engine/render/PngFile.h"

namespace eng {

void Assets::AddSpritesOf(const Scene& scene) {
    ForEachHeld<Sprite>(scene, [this](const Sprite& s) {
        if (s.valid() && !s.name.empty() && !HasSprite(s.name))
            sprites_.emplace(s.name, s);
        return false;
    });
}

Assets& Assets::Of(Services& services) {
    return services.GetOrProvide<Assets>();
}

void Assets::AddTexture(std::shared_ptr<Texture> texture) {
    std::string name = texture->name();
    textures_[std::move(name)] = std::move(texture);
}

void Assets::AddSprite(Sprite sprite) {
    std::string name = sprite.name;
    sprites_[std::move(name)] = std::move(sprite);
}

const Sprite& Assets::SpriteOnce(const std::string& name, const std::function<Sprite()>& draw) {
    if (auto it = sprites_.find(name); it != sprites_.end())
        return it->second;
    // Drawn before anything is stored, so if draw throws, the next request tries again. The
    // requested name then replaces whatever name draw gave. Map entries stay put, so the returned
    // reference outlives later additions.
    Sprite sprite = draw();
    sprite.name = name;
    return sprites_.emplace(name, std::move(sprite)).first->second;
}

std::shared_ptr<Texture> Assets::LoadTexture(const std::filesystem::path& file, std::string name) {
    // Tested first so that an absent file and a damaged one give different messages.
    if (!std::filesystem::is_regular_file(file))
        throw AssetError("missing image: " + file.string());
    std::string why;
    SDL_Surface* loaded = LoadPng(file, &why);
    if (!loaded)
        throw AssetError("unreadable image: " + file.string() + " (" + why + ")");
    auto texture = std::make_shared<Texture>(loaded, std::move(name));
    AddTexture(texture);
    return texture;
}

std::shared_ptr<Texture> Assets::texture(const std::string& name) const {
    auto it = textures_.find(name);
    if (it == textures_.end())
        throw AssetError("missing texture: " + name);
    return it->second;
}

const Sprite& Assets::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end())
        throw AssetError("missing sprite: " + name);
    return it->second;
}

}  // namespace eng
