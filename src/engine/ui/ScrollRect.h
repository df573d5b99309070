#pragma once
// A scroll view: its own rect is the viewport, `content` (a child element, usually larger) is
// dragged inside it and keeps moving with inertia after release. The content is held so that it
// always covers the viewport along a scrolling axis (no overscroll); along an axis where it is
// smaller than the viewport it does not move. The viewport also clips what is drawn and touched
// below it. A mouse wheel (or a touchpad) scrolls the view under the pointer.
//
// `normalizedPosition`: per axis 0..1, x 0 = content's left edge at the viewport's left edge, 1 =
// its right edge at the viewport's right edge; y 0 = bottom, 1 = top. `onValueChanged` gets it
// whenever the content has moved: by a drag, by inertia, by SetNormalizedPosition, or by code
// that set the content's anchored position (noticed at the next UI dispatch).
#include <optional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class ScrollRect final : public Component {
    QUILL_COMPONENT(ScrollRect)
  public:
    Ref<RectTransform> content;
    bool horizontal = true;  // a drag moves the content along x
    bool vertical = true;    // a drag moves the content along y
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float scrollSensitivity = 100;    // the content's parent's units a wheel notch moves it

    UiEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    // Each axis held within 0..1; moves the content and notifies.
    void SetNormalizedPosition(Vec2 value);
    // A drag that ends at once (automation's scroll): moves the content by `screenDelta` pixels
    // along the axes it scrolls, held within its bounds, without inertia; notifies.
    void ScrollBy(Vec2 screenDelta);
    // A wheel's turn of `notches` (x to the right, y away from the player): the view moves that
    // way, the content the other, held within its bounds, without inertia; notifies. A view that
    // scrolls along x only takes the vertical wheel too, a turn towards the player moving on
    // along the row.
    void Wheel(Vec2 notches);
    // Content speed in its parent's units per second.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // Driven by the UI system's pointer dispatch.
    void BeginDrag(Vec2 screenPoint);
    void Drag(Vec2 screenPoint, float dt);
    void EndDrag();
    // Once per dispatch: inertia while not dragged, then a change notice if the content moved.
    void Tick(float dt);

    void Attached() override;
    void Detached() override;
    static void Describe(Schema<ScrollRect>& s);

  private:
    Rect ViewRect() const;
    // Screen pixels to the content's anchored units.
    Vec2 ToContentUnits(Vec2 screenDelta) const;
    // Moves the content to `anchored`, then back inside the bounds; returns the axes that hit one.
    struct Blocked {
        bool x = false, y = false;
    };
    Blocked MoveContent(Vec2 anchored);
    void NotifyIfMoved();

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
    std::optional<Vec2> lastReported_;
};

}  // namespace eng
