/*
 * Works out whether a control can be used and which colour its current state calls for. The state
 * itself is only read here; UiSystem, a friend of the class, can set it, and controls register
 * with that system while attached.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace eng {

const char* SelectionStateName(SelectionState state) {
    switch (state) {
        case SelectionState::Normal:
            return "Normal";
        case SelectionState::Highlighted:
            return "Highlighted";
        case SelectionState::Pressed:
            return "Pressed";
        case SelectionState::Disabled:
            return "Disabled";
    }
    return "Normal";
}

bool Selectable::IsInteractable() const {
    // Before Attached has run `ui_` is null, and only the control's own flags count.
    return interactable && enabled() && !(ui_ && ui_->LockedByGroup(gameObject()));
}

Graphic* Selectable::target() const {
    // An explicit target wins; otherwise the Image is looked up on each call, and the result may
    // be null.
    if (Graphic* g = targetGraphic.get())
        return g;
    return gameObject().GetComponent<Image>();
}

Color Selectable::StateColor() const {
    switch (state_) {
        case SelectionState::Normal:
            return colors.normalColor;
        case SelectionState::Highlighted:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        case SelectionState::Disabled:
            return colors.disabledColor;
    }
    return colors.normalColor;
}

void Selectable::Attached() {
    ui_ = &scene().System<UiSystem>();
    ui_->AddSelectable(*this);
}

void Selectable::Detached() {
    if (auto* ui = scene().FindSystem<UiSystem>())
        ui->RemoveSelectable(*this);
}

}  // namespace eng
