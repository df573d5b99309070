/*
 * Polls the state of the Selectable beside it and turns it into enter and exit callbacks. Update
 * and OnDisable both go through SetHovered, which calls back only on a change.
 */
#include "game/flow/HoverRelay.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace game {

void HoverRelay::Update() {
    const eng::Selectable* button = gameObject().GetComponent<eng::Selectable>();
    const bool over = button && (button->state() == eng::SelectionState::Highlighted ||
                                 button->state() == eng::SelectionState::Pressed);
    SetHovered(over);
}

void HoverRelay::OnDisable() {
    // A highlight must not outlive the button going away with its menu.
    SetHovered(false);
}

void HoverRelay::SetHovered(bool value) {
    if (value == hovered)
        return;
    // Stored before the callback runs, so a nested call with the same value returns early.
    hovered = value;
    const auto& notify = value ? onEnter : onExit;
    if (notify)
        notify();
}

void HoverRelay::Describe(eng::Schema<HoverRelay>& s) {
    s.Field("hovered", &HoverRelay::hovered);
}

}  // namespace game
