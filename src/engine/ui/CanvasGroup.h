#pragma once
// A UI group: fades everything below it (alphas multiply down the tree) and gates input for it.
//   interactable = false: buttons and fields below stop reacting, but still catch touches.
//   blocksRaycasts = false: nothing below catches touches; they fall through to what is behind.
#include <cmath>

#include "engine/scene/Component.h"

namespace eng {

class CanvasGroup final : public Component {
    QUILL_COMPONENT(CanvasGroup)
  public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Held within 0..1: fades overshoot and then test for exactly 0 or exactly 1.
    void SetAlpha(float value) { alpha_ = std::isnan(value) ? 0 : Clamp01(value); }

    static void Describe(Schema<CanvasGroup>& s);
    // {"alpha", "interactable", "blocksRaycasts"}
    Json AsFieldValue() const override;
    void Attached() override;
    void Detached() override;

  private:
    float alpha_ = 1;
};

}  // namespace eng
