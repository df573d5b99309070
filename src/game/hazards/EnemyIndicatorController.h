#pragma once
// The edge-of-screen indicators of enemy tracing: a small pool of markers at the right edge of the
// view, each shown at the height of a hazard that is still to come in from the right and hidden
// once that hazard has reached the view.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
}

namespace game {

class EnemyIndicatorController final : public eng::Component {
    QUILL_COMPONENT(EnemyIndicatorController)

    static constexpr float kRecheckSeconds = 0.2f;

    // Set in the scene: all inactive at the start; an inactive indicator is free.
    std::vector<eng::Ref<eng::GameObject>> enemyIndicators;

    // The first free indicator in array order; nullptr when all are in use.
    eng::GameObject* FindFirstInactiveIndicator() const;
    // Hides `indicator` once `targetTransform` has come into the view from the right.
    void HideIndicator(eng::GameObject& targetTransform, eng::GameObject& indicator);
    // Takes a free indicator, if any, for a hazard at height `targetPosY` and hides it again once
    // the hazard is in view: the one way both spawners announce what they place.
    void ShowIndicatorFor(eng::GameObject& targetTransform, float targetPosY);

    static void Describe(eng::Schema<EnemyIndicatorController>& s);

  private:
    eng::Routine HideIndicatorCo(eng::Ref<eng::GameObject> targetTransform,
                                 eng::Ref<eng::GameObject> indicator);
};

}  // namespace game
