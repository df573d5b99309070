#include "game/weapons/SwordController.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/Tags.h"
#include "game/hazards/BatMovement.h"
#include "game/hazards/SpiderMovement.h"

namespace game {

void SwordController::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject& touched = other.gameObject();
    if (touched.CompareTag(tags::kBat)) {
        other.SetEnabled(false);
        if (auto* bat = touched.GetComponent<BatMovement>())
            bat->SetIsDead();
    }
    if (touched.CompareTag(tags::kSpider))
        if (auto* spider = touched.GetComponent<SpiderMovement>())
            spider->SetIsDead();
    if (touched.CompareTag(tags::kSpiderWeb))
        if (auto* spider = touched.GetComponentInParent<SpiderMovement>())
            spider->SetIsDead();
    if (touched.CompareTag(tags::kArrow))
        touched.SetActive(false);
}

}  // namespace game
