/*
 * Adds a sprite display or an animator to a world object, sets it up from the arguments and
 * returns the new component for further tuning by the caller.
 */
#include "game/scenes/SceneBuild.h"

#include "engine/anim/Animator.h"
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

eng::Animator& AddAnimator(eng::GameObject& object,
                           std::shared_ptr<const eng::AnimatorController> controller) {
    auto& animator = object.AddComponent<eng::Animator>();
    // Moving passes on this function's share of the controller without another reference count.
    animator.SetController(std::move(controller));
    return animator;
}

}  // namespace game
