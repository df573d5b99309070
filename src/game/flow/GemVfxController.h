#pragma once
// The spent-gems effect beside the gem counter: whenever gems are paid, the element plays
// "GemSpendAnim", drops one world unit (a screen pixel) a frame and, once its local height is
// below -30, fades out by the frame's duration. A payment while it shows does not restart it.
// Its fields are found on its own object at creation.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class Animator;
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace game {

class GemVfxController final : public eng::Component {
    QUILL_COMPONENT(GemVfxController)

    static constexpr const char* kSpendState = "GemSpendAnim";

    eng::Ref<eng::CanvasGroup> gemVfxCanvas;
    eng::Ref<eng::RectTransform> rectTransform;
    eng::Ref<eng::Animator> animator;
    eng::Vec3 vfxDefaultPos;

    void Awake() override;
    void Start() override;

    // The start of the spent-gems effect.
    void PlayGemVfx();

    static void Describe(eng::Schema<GemVfxController>& s);

  private:
    eng::Routine AnimateGemVfx();
    float LocalY() const;
};

}  // namespace game
