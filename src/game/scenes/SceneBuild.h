#pragma once
// What the scene parts share to build their world objects.
#include <memory>

namespace eng {
class Animator;
class AnimatorController;
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace eng

namespace game {

// A sprite display on the object, drawn at `sortingOrder` (higher in front).
eng::SpriteRenderer& AddSprite(eng::GameObject& object, const eng::Sprite& sprite,
                               int sortingOrder);
// An animator on the object, playing `controller` (shared by every object that uses it).
eng::Animator& AddAnimator(eng::GameObject& object,
                           std::shared_ptr<const eng::AnimatorController> controller);

}  // namespace game
