#pragma once
// Where a UI element sits: a rect anchored to its parent's rect (or to the canvas), as in common
// engines. In the parent's units, relative to the parent's pivot:
//   anchor corners  = the parent rect's points at anchorMin and anchorMax
//   size            = (anchor corner max - anchor corner min) + sizeDelta
//   pivot position  = the anchor corners blended by pivot + anchoredPosition
// The element's Transform local position is kept at its pivot position, so the Transform's
// localScale scales the drawn (and touched) rect around the pivot, and its world position reads in
// screen pixels. Rotation is not supported: a rotated element hits and draws as its bounding box.
// An Animator's position channels move the element through its anchored position, in the same
// units as the Transform's local position, so the layout keeps it where the animation put it.
#include "engine/core/Math.h"
#include "engine/scene/AnimTarget.h"
#include "engine/scene/Component.h"

namespace eng {

class Canvas;

class RectTransform final : public Component, public AnimTarget {
    QUILL_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Each setter re-lays out what depends on it at once.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Where the layout puts the pivot: the Transform's local position, in the parent's units.
    Vec2 pivotPosition() const;
    // Moves the element so that its pivot lands at `local`, by changing the anchored position.
    void SetPivotPosition(Vec2 local);

    // Size in the parent's units.
    Vec2 size() const;
    // The rect in the element's own units, relative to its pivot.
    Rect rect() const;
    // The rect on the screen in pixels, bottom-left origin, with every scale above applied.
    Rect screenRect() const;
    // Writes the Transform's local position from the layout; `withChildren` follows the subtree.
    void ApplyLayout(bool withChildren);

    bool ReadChannel(AnimChannel channel, float& value) const override;
    bool WriteChannel(AnimChannel channel, float value) override;
    void Attached() override;
    void Detached() override;
    static void Describe(Schema<RectTransform>& s);

  private:
    // The pivot's place with a zero anchored position.
    Vec2 LayoutOrigin() const;
    // The rect a child lays out against, in this parent's units relative to its pivot.
    Rect ParentRect() const;
    // Whether a root canvas on the object drives its Transform instead of the layout.
    bool DrivenByCanvas() const;
    // The components the layout reads on this object and its parent, found again only when the
    // scene's tree changed: the layout runs often and must not search component lists.
    void RefreshLinks() const;

    mutable unsigned long long linkedTree_ = ~0ull;
    mutable const Canvas* ownCanvas_ = nullptr;
    mutable const Canvas* parentCanvas_ = nullptr;
    mutable const RectTransform* parentRect_ = nullptr;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
};

}  // namespace eng
