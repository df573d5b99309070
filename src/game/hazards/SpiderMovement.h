#pragma once
// A spider hanging on its thread under a tile set. A live spider stays where the tile spawner put
// it; one whose thread is cut (by the player, the sword or an arrow) drops away. Either way it
// frees itself for its pool once it leaves play, restored to a live spider for its next placement.
#include "engine/core/Ref.h"
#include "game/hazards/AirMovementBase.h"
#include "game/hazards/Hazard.h"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class SpiderMovement final : public AirMovementBase, public Hazard {
    QUILL_COMPONENT(SpiderMovement)

    static constexpr float kSpeed = -0.2f;
    // Leaving play, in viewport coordinates: a live spider half a view width behind the left edge,
    // a dropping one just below the bottom edge.
    static constexpr float kLeftBound = -0.5f;
    static constexpr float kLowerBound = -0.1f;

    // Set in the scene.
    eng::Ref<eng::BoxCollider2D> spiderCollider;
    // On the thread's own object, a child of the spider that also carries the thread's picture.
    eng::Ref<eng::BoxCollider2D> spiderWebCollider;

    // Run-time state.
    bool isDead = false;

    void Start() override;

    void Move() override;
    // `speed` := value, and the spider is alive again.
    void SetSpeed(float value) override;

    // The thread is cut: no more contacts, the thread vanishes and the spider drops.
    void SetIsDead();
    // Struck on the body or on the thread, the thread is cut.
    void Kill(eng::Collider2D&) override { SetIsDead(); }
    // Back to a live spider, then out of play.
    void DeactivateSpider();

    static void Describe(eng::Schema<SpiderMovement>& s);

  private:
    // Both colliders and the thread's picture: on while the spider hangs, off while it drops.
    void SetHanging(bool hanging);
    eng::SpriteRenderer* WebSprite() const;
};

}  // namespace game
