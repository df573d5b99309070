#include "engine/ui/CanvasGroup.h"

namespace eng {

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
