/*
 * Registers the group with its scene's UI system on attach, takes it out on detach, and lists its
 * fields for the schema.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void CanvasGroup::Attached() {
    scene().System<UiSystem>().AddCanvasGroup(*this);
}

void CanvasGroup::Detached() {
    // Looked up and tested, since the scene may have no UI system at this point.
    if (auto* ui = scene().FindSystem<UiSystem>())
        ui->RemoveCanvasGroup(*this);
}

void CanvasGroup::Describe(Schema<CanvasGroup>& s) {
    s.Field("alpha", &CanvasGroup::alpha_);
    s.Field("interactable", &CanvasGroup::interactable);
    s.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

Json CanvasGroup::AsFieldValue() const {
    Json fields = schema().Show(*this);
    fields.erase("enabled");
    return fields;
}

}  // namespace eng
