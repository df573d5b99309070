/*
 * Sets the group's alpha every frame, after the regular updates, so a change of the button's state
 * shows without any notification.
 */
#include "game/flow/DimWhenDisabled.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void DimWhenDisabled::LateUpdate() {
    if (button && group)
        group->SetAlpha(button->interactable ? 1 : dimmedAlpha);
}

void DimWhenDisabled::Reflect(eng::FieldWriter& out) const {
    out.Add("button", button);
    out.Add("group", group);
    out.Add("dimmedAlpha", dimmedAlpha);
}

}  // namespace game
