#pragma once
// A rectangle centred on the collider's offset.
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D final : public Collider2D {
    QUILL_COMPONENT(BoxCollider2D)

    Vec2 size{1, 1};

    static void Describe(Schema<BoxCollider2D>& s);

  protected:
    void BuildOutline(ColliderOutline& out) override;
    bool OutlineChanged() const override { return size != builtSize_; }

  private:
    Vec2 builtSize_;
};

}  // namespace eng
