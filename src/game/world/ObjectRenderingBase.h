#pragma once
// Pooled level objects return to their pool by becoming inactive once they are far enough behind
// the view, measured in viewport x (view widths from the view's left edge).
#include "engine/scene/Component.h"

namespace game {

class ObjectRenderingBase : public eng::Component {
  public:
    void Update() override { CheckRenderingDistance(); }
    // The operation every culled type has.
    template <class T>
    static void Describe(eng::Schema<T>& s) {
        s.Operation("CheckRenderingDistance", &ObjectRenderingBase::CheckRenderingDistance);
    }
    virtual void CheckRenderingDistance() = 0;

  protected:
    // Deactivates the object when its viewport x is below `threshold`; only x counts.
    void CullBehind(float threshold);
};

// The rule the family follows, for a component outside it: deactivates `self`'s object when its
// viewport x is below `threshold`.
void DeactivateBehindView(eng::Component& self, float threshold);

}  // namespace game
