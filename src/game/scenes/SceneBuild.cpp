#include "game/scenes/SceneBuild.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

eng::SpriteRenderer& AddSprite(eng::GameObject& object, const eng::Sprite& sprite,
                               int sortingOrder) {
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

}  // namespace game
