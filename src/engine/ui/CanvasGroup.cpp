/*
 * Keeps the group registered with the scene's UiSystem while it is attached. AsFieldValue is built
 * from Reflect, so both give the same names and values.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void CanvasGroup::Attached() {
    scene().System<UiSystem>().AddCanvasGroup(*this);
}

void CanvasGroup::Detached() {
    if (auto* ui = scene().FindSystem<UiSystem>())
        ui->RemoveCanvasGroup(*this);
}

void CanvasGroup::Reflect(FieldWriter& out) const {
    out.Add("alpha", alpha_);
    out.Add("interactable", interactable);
    out.Add("blocksRaycasts", blocksRaycasts);
}

Json CanvasGroup::AsFieldValue() const {
    FieldWriter w;
    Reflect(w);
    return w.Result();
}

}  // namespace eng
