/*
 * Keeps a live spider still until the view has left it behind, and drops one whose thread is cut.
 * SetIsDead and DeactivateSpider switch isDead together with the colliders and the thread's
 * picture, through SetHanging. Both exits run through DeactivateSpider, so the live state is
 * restored before the spider becomes free for its pool.
 */
#include "game/hazards/SpiderMovement.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

void SpiderMovement::Start() {
    EnableIndicator();
    // This speed is only the fall per frame; Move never applies it to a live spider.
    SetSpeed(kSpeed);
}

void SpiderMovement::Move() {
    const std::optional<eng::Vec3> view = ViewportPosition();
    if (!view)
        return;
    if (isDead) {
        if (view->y < kLowerBound)
            DeactivateSpider();
        else
            MoveBy({0, speed, 0});
    } else if (view->x < kLeftBound) {
        DeactivateSpider();
    }
}

void SpiderMovement::SetSpeed(float value) {
    speed = value;
    isDead = false;
}

void SpiderMovement::SetIsDead() {
    SetHanging(false);
    isDead = true;
}

void SpiderMovement::DeactivateSpider() {
    // Start runs once, so reviving happens here; otherwise a reused spider would drop at its next
    // placement.
    isDead = false;
    SetHanging(true);
    gameObject().SetActive(false);
}

void SpiderMovement::SetHanging(bool hanging) {
    if (spiderCollider)
        spiderCollider->SetEnabled(hanging);
    if (spiderWebCollider)
        spiderWebCollider->SetEnabled(hanging);
    if (eng::SpriteRenderer* web = WebSprite())
        web->SetEnabled(hanging);
}

eng::SpriteRenderer* SpiderMovement::WebSprite() const {
    return spiderWebCollider ? spiderWebCollider->gameObject().GetComponent<eng::SpriteRenderer>()
                             : nullptr;
}

void SpiderMovement::Describe(eng::Schema<SpiderMovement>& s) {
    AirMovementBase::Describe(s);
    s.Field("spiderCollider", &SpiderMovement::spiderCollider);
    s.Field("spiderWebCollider", &SpiderMovement::spiderWebCollider);
    s.Field("isDead", &SpiderMovement::isDead);
    s.Operation("SetIsDead", &SpiderMovement::SetIsDead);
    s.Operation("DeactivateSpider", &SpiderMovement::DeactivateSpider);
    s.Operation("SetSpeed", &SpiderMovement::SetSpeed);
}

}  // namespace game
