#include "game/weapons/ArcherArrow.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/Tags.h"
#include "game/hazards/BatMovement.h"
#include "game/hazards/SpiderMovement.h"

namespace game {

void ArcherArrow::Update() {
    Move();
    SetSpeed(kSpeed);
}

void ArcherArrow::Move() {
    const std::optional<eng::Vec3> view = ViewportPosition();
    if (!view)
        return;
    if (view->x > kRightBound) {
        gameObject().SetActive(false);
        return;
    }
    MoveBy({speed, 0, 0});
}

void ArcherArrow::SetSpeed(float value) {
    speed = value;
}

// The arrow flies on after a hit. All three tests run; a collider carries one tag.
void ArcherArrow::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject& hit = other.gameObject();
    if (hit.CompareTag(tags::kBat)) {
        other.SetEnabled(false);
        if (auto* bat = hit.GetComponent<BatMovement>()) {
            bat->isDead = true;
            bat->SetDieAnim(true);
        }
    }
    if (hit.CompareTag(tags::kSpider))
        if (auto* spider = hit.GetComponent<SpiderMovement>())
            spider->SetIsDead();
    if (hit.CompareTag(tags::kSpiderWeb))
        if (auto* spider = hit.GetComponentInParent<SpiderMovement>())
            spider->SetIsDead();
}

}  // namespace game
