#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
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
    if (!interactable || !enabled())
        return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group && group->enabled() && !group->interactable)
                return false;
    return true;
}

Graphic* Selectable::target() const {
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
    scene().System<UiSystem>().AddSelectable(*this);
}

void Selectable::Detached() {
    if (auto* ui = scene().FindSystem<UiSystem>())
        ui->RemoveSelectable(*this);
}

void Selectable::Reflect(FieldWriter& out) const {
    out.Add("interactable", interactable);
    const Graphic* g = target();
    out.Add("targetGraphic", g ? &g->gameObject() : nullptr);
    out.Add("state", SelectionStateName(state_));
}

}  // namespace eng
