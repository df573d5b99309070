#include "game/hazards/EnemyIndicatorController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"

namespace game {

namespace {
// A target right of this viewport x has not come into the view yet.
constexpr float kViewRightEdge = 1;
}  // namespace

eng::GameObject* EnemyIndicatorController::FindFirstInactiveIndicator() const {
    for (const auto& indicator : enemyIndicators)
        if (indicator && !indicator->activeSelf())
            return indicator.get();
    return nullptr;
}

void EnemyIndicatorController::HideIndicator(eng::GameObject& targetTransform,
                                             eng::GameObject& indicator) {
    StartRoutine(HideIndicatorCo(&targetTransform, &indicator));
}

void EnemyIndicatorController::ShowIndicatorFor(eng::GameObject& targetTransform,
                                                float targetPosY) {
    eng::GameObject* indicator = FindFirstInactiveIndicator();
    if (!indicator)
        return;
    eng::Vec3 at = indicator->transform().position();
    at.y = targetPosY;
    indicator->transform().SetPosition(at);
    indicator->SetActive(true);
    HideIndicator(targetTransform, *indicator);
}

// Only the target's position counts: a target taken out of play while still right of the view
// keeps its indicator until its position is inside the view. A target that is gone altogether
// frees its indicator at once.
eng::Routine EnemyIndicatorController::HideIndicatorCo(eng::Ref<eng::GameObject> targetTransform,
                                                       eng::Ref<eng::GameObject> indicator) {
    for (;;) {
        const CameraFollow* view = Linker::GetCameraFollow();
        if (!targetTransform || !view)
            break;
        if (view->ReturnWorldToViewPortPoint(targetTransform->transform().position()).x <=
            kViewRightEdge)
            break;
        co_await eng::WaitSeconds(kRecheckSeconds);
    }
    if (indicator)
        indicator->SetActive(false);
}

void EnemyIndicatorController::Describe(eng::Schema<EnemyIndicatorController>& s) {
    s.Field("enemyIndicators", &EnemyIndicatorController::enemyIndicators);
    s.Operation("FindFirstInactiveIndicator",
                &EnemyIndicatorController::FindFirstInactiveIndicator);
    s.Operation("HideIndicator", &EnemyIndicatorController::HideIndicator);
}

}  // namespace game
