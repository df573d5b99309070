#pragma once
// A button: fires `onClick` when a press that began on it is released over it, while it is
// interactable, its image catches touches and every UI group above allows it. Its scale is its
// object's Transform localScale (the drawn and touched rect grow around the pivot).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button final : public Selectable {
    QUILL_COMPONENT(Button)
  public:
    UiEvent<> onClick;

    static void Describe(Schema<Button>& s);
    // {"path", "interactable", "scale": [x, y, z]}
    Json AsFieldValue() const override;
};

}  // namespace eng
