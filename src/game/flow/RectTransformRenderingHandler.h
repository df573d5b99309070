#pragma once
// One card of the store's weapons list: every third frame, once the list has moved, the card is
// shown only while its centre lies in the middle 70 % of the screen's width. Its fields are found
// on its own object at creation.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace game {

class RectTransformRenderingHandler final : public eng::Component {
    QUILL_COMPONENT(RectTransformRenderingHandler)

    static constexpr int kFrameStride = 3;
    static constexpr float kVisibleFrom = 0.15f;  // viewport x, both bounds excluded
    static constexpr float kVisibleTo = 0.85f;

    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::CanvasGroup> canvasGroup;

    void Awake() override;
    void Update() override;

    // Whether a card at viewport x `x` is shown.
    static bool IsVisibleAt(float x) { return x > kVisibleFrom && x < kVisibleTo; }

    static void Describe(eng::Schema<RectTransformRenderingHandler>& s);
};

}  // namespace game
