/*
 * Describes a button's scale and click listener count to the schema, and gives the JSON that
 * stands for a button held as a field's value.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

void Button::Describe(Schema<Button>& s) {
    Selectable::Describe(s);
    // The scale lives in the Transform, so writes go through its setter, which also advances the
    // Transform's version.
    s.Property(
        "scale", [](const Button& b) { return b.transform().localScale(); },
        [](Button& b, Vec3 scale) { b.transform().SetLocalScale(scale); });
    s.Derived("onClick", [](const Button& b) { return b.onClick.listenerCount(); });
}

Json Button::AsFieldValue() const {
    return Json{{"path", gameObject().Path()},
                {"interactable", interactable},
                {"scale", ToJson(transform().localScale())}};
}

}  // namespace eng
