/*
 * Sets the group's alpha from the button's interactable flag on every LateUpdate, so a change made
 * during Update shows in the same frame.
 */
#include "game/flow/DimWhenDisabled.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void DimWhenDisabled::LateUpdate() {
    if (button && group)
        group->SetAlpha(button->interactable ? 1 : dimmedAlpha);
}

void DimWhenDisabled::Describe(eng::Schema<DimWhenDisabled>& s) {
    s.Field("button", &DimWhenDisabled::button);
    s.Field("group", &DimWhenDisabled::group);
    s.Field("dimmedAlpha", &DimWhenDisabled::dimmedAlpha);
}

}  // namespace game
