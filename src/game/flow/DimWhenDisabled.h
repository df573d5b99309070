#pragma once
// On a button whose captions are labels of their own: the button's state tints only its picture,
// so while it is not interactable a UI group on the same object fades the captions with it.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class Button;
class CanvasGroup;
}  // namespace eng

namespace game {

class DimWhenDisabled final : public eng::Component {
    QUILL_COMPONENT(DimWhenDisabled)

    eng::Ref<eng::Button> button;
    eng::Ref<eng::CanvasGroup> group;
    float dimmedAlpha = 0.6f;

    void LateUpdate() override;
    static void Describe(eng::Schema<DimWhenDisabled>& s);
};

}  // namespace game
