#pragma once
// What the scene parts share to build their world objects.
namespace eng {
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace eng

namespace game {

// A sprite display on the object, drawn at `sortingOrder` (higher in front).
eng::SpriteRenderer& AddSprite(eng::GameObject& object, const eng::Sprite& sprite,
                               int sortingOrder);

}  // namespace game
