#pragma once
// A circle centred on the collider's offset; a non-uniform scale takes its larger axis.
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D final : public Collider2D {
    QUILL_COMPONENT(CircleCollider2D)

    float radius = 0.5f;

    static void Describe(Schema<CircleCollider2D>& s);

  protected:
    void BuildOutline(ColliderOutline& out) override;
    bool OutlineChanged() const override { return radius != builtRadius_; }

  private:
    float builtRadius_ = 0;
};

}  // namespace eng
