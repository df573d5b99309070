/*
 * Steps the shine's factor toward one bound on each update, while a countdown on deltaTime flips
 * the direction, with or without a shine.
 */
#include "game/flow/UIShinyOffsetController.h"

#include "engine/platform/Services.h"
#include "engine/ui/Shiny.h"

namespace game {

void UIShinyOffsetController::Update() {
    if (eng::Shiny* shiny = uiShiny.get()) {
        const float factor = shiny->effectFactor();
        // The bound is tested before the step, so the factor may pass it slightly: 0.5298 becomes
        // 0.5304, then rests until the turn.
        if (isUp && factor < kHigh)
            shiny->SetEffectFactor(factor + kStep);
        if (!isUp && factor > kLow)
            shiny->SetEffectFactor(factor - kStep);
    }
    timeSpan -= services().time.deltaTime;
    if (timeSpan < 0) {
        timeSpan = kTurnSeconds;
        isUp = !isUp;
    }
}

void UIShinyOffsetController::Describe(eng::Schema<UIShinyOffsetController>& s) {
    s.Field("uiShiny", &UIShinyOffsetController::uiShiny);
    s.Field("timeSpan", &UIShinyOffsetController::timeSpan);
    s.Field("isUp", &UIShinyOffsetController::isUp);
}

}  // namespace game
