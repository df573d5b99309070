/*
 * Scrolls a content element inside a viewport by writing its anchored position, then reading back
 * screen rects to see where it landed. Screen offsets are divided by the parent's scale before
 * they are added to that position. Dragging, wheel turns, ScrollBy and inertia go through
 * MoveContent, which pulls the content back inside its bounds. Drag builds up a velocity, EndDrag
 * keeps or drops it, and Tick spends it. Listeners hear of a move when the normalized position
 * differs from the last one reported.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Below this speed (units per second) inertia stops.
constexpr float kRestSpeed = 1;

float AxisNormalized(float viewMin, float viewSize, float contentMin, float contentSize) {
    const float hidden = contentSize - viewSize;
    if (hidden <= 0)
        return 0;
    // With a viewport of 100 at 0 and content of 300 at -50, 200 is hidden and the result is 50 /
    // 200 = 0.25.
    return Clamp01((viewMin - contentMin) / hidden);
}

// Screen offset that brings the content back over the viewport along one axis.
float AxisOffset(float viewMin, float viewSize, float contentMin, float contentSize) {
    if (contentSize <= viewSize)
        return 0;
    // For a viewport 0..100 and content 300 long, a start at 20 gives -20, and a start at -220
    // (end at 80) gives +20.
    if (contentMin > viewMin)
        return viewMin - contentMin;
    if (contentMin + contentSize < viewMin + viewSize)
        return viewMin + viewSize - (contentMin + contentSize);
    return 0;
}

}  // namespace

Rect ScrollRect::ViewRect() const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

Vec2 ScrollRect::ToContentUnits(Vec2 screenDelta) const {
    const Transform* parent = content->transform().parent();
    const Vec3 s = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    // An axis with zero scale yields no movement instead of a division by zero.
    return {s.x != 0 ? screenDelta.x / s.x : 0, s.y != 0 ? screenDelta.y / s.y : 0};
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content)
        return {};
    const Rect view = ViewRect(), c = content->screenRect();
    return {AxisNormalized(view.x, view.w, c.x, c.w), AxisNormalized(view.y, view.h, c.y, c.h)};
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    if (!content)
        return;
    // Reports a move made earlier by other code, and on the very first call records the starting
    // position. Without that record the notice at the end would have nothing to compare with and
    // stay silent.
    NotifyIfMoved();
    value = {Clamp01(value.x), Clamp01(value.y)};
    const Rect view = ViewRect(), c = content->screenRect();
    Vec2 screenDelta;
    if (c.w > view.w)
        screenDelta.x = (view.x - value.x * (c.w - view.w)) - c.x;
    if (c.h > view.h)
        screenDelta.y = (view.y - value.y * (c.h - view.h)) - c.y;
    content->SetAnchoredPosition(content->anchoredPosition() + ToContentUnits(screenDelta));
    velocity_ = {};
    NotifyIfMoved();
}

void ScrollRect::ScrollBy(Vec2 screenDelta) {
    if (!content)
        return;
    NotifyIfMoved();
    Vec2 move = ToContentUnits(screenDelta);
    if (!horizontal)
        move.x = 0;
    if (!vertical)
        move.y = 0;
    MoveContent(content->anchoredPosition() + move);
    velocity_ = {};
    NotifyIfMoved();
}

void ScrollRect::Wheel(Vec2 notches) {
    if (!content)
        return;
    Vec2 turn = notches;
    // A row takes the vertical wheel as well: notches (0, -1) become a turn of x = 1, which moves
    // the content left.
    if (!vertical)
        turn = {notches.x - notches.y, 0};
    if (!horizontal)
        turn.x = 0;
    if (turn.x == 0 && turn.y == 0)
        return;
    NotifyIfMoved();
    MoveContent(content->anchoredPosition() - turn * scrollSensitivity);
    velocity_ = {};
    NotifyIfMoved();
}

ScrollRect::Blocked ScrollRect::MoveContent(Vec2 anchored) {
    // The move is applied before it is checked because the bounds are tested on the resulting
    // screen rect. Callers must have checked `content`.
    content->SetAnchoredPosition(anchored);
    const Rect view = ViewRect(), c = content->screenRect();
    const Vec2 offset{AxisOffset(view.x, view.w, c.x, c.w), AxisOffset(view.y, view.h, c.y, c.h)};
    if (offset.x != 0 || offset.y != 0)
        content->SetAnchoredPosition(anchored + ToContentUnits(offset));
    return {offset.x != 0, offset.y != 0};
}

void ScrollRect::BeginDrag(Vec2 screenPoint) {
    if (!content)
        return;
    dragging_ = true;
    dragStartPointer_ = screenPoint;
    dragStartContent_ = content->anchoredPosition();
    velocity_ = {};
}

void ScrollRect::Drag(Vec2 screenPoint, float dt) {
    if (!dragging_ || !content)
        return;
    // Measured from where the drag began, not from the last call, so a pointer dragged 50 pixels
    // past a bound must come back those 50 before the content follows again.
    Vec2 move = ToContentUnits(screenPoint - dragStartPointer_);
    if (!horizontal)
        move.x = 0;
    if (!vertical)
        move.y = 0;
    const Vec2 before = content->anchoredPosition();
    MoveContent(dragStartContent_ + move);
    if (dt > 0) {
        // Uses the distance really covered after the bounds were applied, so pushing against an
        // edge lets the speed fade. The blend smooths jitter: a 0.02 s frame counts for 0.2, and
        // one of 0.1 s or more replaces the old speed.
        const Vec2 now = (content->anchoredPosition() - before) / dt;
        const float blend = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (now - velocity_) * blend;
    }
    NotifyIfMoved();
}

void ScrollRect::EndDrag() {
    dragging_ = false;
    if (!inertia)
        velocity_ = {};
}

void ScrollRect::Tick(float dt) {
    if (content && !dragging_ && dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
        // Raising the rate to `dt` makes the slowdown independent of frame rate: at 0.135, two
        // ticks of half a second each keep about 0.367, together 0.135.
        velocity_ = velocity_ * std::pow(Clamp01(decelerationRate), dt);
        const Blocked blocked = MoveContent(content->anchoredPosition() + velocity_ * dt);
        if (blocked.x || std::fabs(velocity_.x) < kRestSpeed)
            velocity_.x = 0;
        if (blocked.y || std::fabs(velocity_.y) < kRestSpeed)
            velocity_.y = 0;
    }
    // Runs even at rest or during a drag, so that a position set by other code is noticed too.
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const Vec2 now = normalizedPosition();
    if (!lastReported_) {
        lastReported_ = now;
        return;
    }
    if (*lastReported_ == now)
        return;
    // Stored before the listeners run, so one that moves the content again does not get this same
    // value reported twice.
    lastReported_ = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::Attached() {
    scene().System<UiSystem>().AddScrollRect(*this);
}

void ScrollRect::Detached() {
    if (auto* ui = scene().FindSystem<UiSystem>())
        ui->RemoveScrollRect(*this);
}

void ScrollRect::Describe(Schema<ScrollRect>& s) {
    s.Field("content", &ScrollRect::content);
    s.Field("horizontal", &ScrollRect::horizontal);
    s.Field("vertical", &ScrollRect::vertical);
    s.Field("inertia", &ScrollRect::inertia);
    s.Field("decelerationRate", &ScrollRect::decelerationRate);
    s.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    s.Property("normalizedPosition", &ScrollRect::normalizedPosition,
               &ScrollRect::SetNormalizedPosition);
    s.Field("velocity", &ScrollRect::velocity_);
    s.Derived("onValueChanged",
              [](const ScrollRect& r) { return r.onValueChanged.listenerCount(); });
    s.Operation("SetNormalizedPosition", &ScrollRect::SetNormalizedPosition);
}

}  // namespace eng
