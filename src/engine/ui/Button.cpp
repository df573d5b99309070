/*
 * Reports a button's state as named fields; the scale comes from the object's Transform, and
 * onClick appears as its listener count, not its callbacks.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

void Button::Reflect(FieldWriter& out) const {
    Selectable::Reflect(out);
    out.Add("scale", transform().localScale());
    out.Add("onClick", onClick.listenerCount());
}

Json Button::AsFieldValue() const {
    return Json{{"path", gameObject().Path()},
                {"interactable", interactable},
                {"scale", ToJson(transform().localScale())}};
}

}  // namespace eng
