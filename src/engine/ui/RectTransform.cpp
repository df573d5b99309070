/*
 * Computes a UI element's rect from its anchors, pivot, offset and size, and writes the resulting
 * pivot position into the Transform. Sizes and rects are not stored: each query climbs through the
 * parents up to a root canvas. What is stored is the Transform position, so a setter calls
 * ApplyLayout to refresh it, along with the subtree when the rect itself may have changed.
 * Animation writes go through the anchored position and reach the Transform the same way.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// The point at fraction t of a rect: 0.25 across a rect from -200, 400 wide, is -100.
Vec2 At(const Rect& r, Vec2 t) {
    return {r.x + r.w * t.x, r.y + r.h * t.y};
}

}  // namespace

void RectTransform::RefreshLinks() const {
    const unsigned long long tree = gameObject().scene().treeVersion();
    // The cached pointers are reused only while the tree version matches the one they were found
    // under.
    if (linkedTree_ == tree)
        return;
    linkedTree_ = tree;
    const GameObject* parent = gameObject().parent();
    ownCanvas_ = gameObject().GetComponent<Canvas>();
    parentCanvas_ = parent ? parent->GetComponent<Canvas>() : nullptr;
    parentRect_ = parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// An object that is neither an element nor a root canvas offers an empty rect at its origin.
Rect RectTransform::ParentRect() const {
    RefreshLinks();
    if (parentCanvas_ && parentCanvas_->isRoot()) {
        const Vec2 s = parentCanvas_->size();
        // A root canvas offers a rect centred on its own origin.
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    return parentRect_ ? parentRect_->rect() : Rect{};
}

bool RectTransform::DrivenByCanvas() const {
    RefreshLinks();
    return ownCanvas_ && ownCanvas_->isRoot();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    ApplyLayout(true);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    ApplyLayout(true);
}
void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    ApplyLayout(true);
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    ApplyLayout(false);  // children sit relative to this pivot: they move with it unchanged
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    ApplyLayout(true);
}

Vec2 RectTransform::size() const {
    const Rect parent = ParentRect();
    // Equal anchors cancel out and leave sizeDelta as the size. Anchors 0.25 and 0.75 in a 400
    // wide parent span 200, so a sizeDelta of -20 gives 180.
    return At(parent, anchorMax_) - At(parent, anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

Rect RectTransform::screenRect() const {
    const Rect r = rect();
    const Vec3 a = transform().TransformPoint({r.x, r.y, 0});
    const Vec3 b = transform().TransformPoint({r.x + r.w, r.y + r.h, 0});
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Vec2 RectTransform::LayoutOrigin() const {
    const Rect parent = ParentRect();
    const Vec2 lo = At(parent, anchorMin_), hi = At(parent, anchorMax_);
    // The pivot also picks the point between the anchors: 0.25 between -100 and 100 gives -50.
    return lo + Vec2{(hi.x - lo.x) * pivot_.x, (hi.y - lo.y) * pivot_.y};
}

Vec2 RectTransform::pivotPosition() const {
    return LayoutOrigin() + anchoredPosition_;
}

// Inverse of pivotPosition: with the origin at 50, a target of 80 stores an anchored position of
// 30.
void RectTransform::SetPivotPosition(Vec2 local) {
    SetAnchoredPosition(local - LayoutOrigin());
}

void RectTransform::ApplyLayout(bool withChildren) {
    if (!DrivenByCanvas()) {
        const Vec2 p = pivotPosition();
        // The layout is flat, so the Transform keeps its own z.
        const Vec3 local{p.x, p.y, transform().localPosition().z};
        if (transform().localPosition() != local)
            transform().SetLocalPosition(local);
    }
    if (!withChildren)
        return;
    // The walk stops at a child without a RectTransform, as what lies below it does not lay out
    // against this rect.
    for (auto& child : gameObject().children())
        if (auto* rt = child->GetComponent<RectTransform>())
            rt->ApplyLayout(true);
}

bool RectTransform::ReadChannel(AnimChannel channel, float& value) const {
    if (DrivenByCanvas())
        return false;
    if (channel == AnimChannel::PositionX)
        value = pivotPosition().x;
    else if (channel == AnimChannel::PositionY)
        value = pivotPosition().y;
    else
        return false;
    return true;
}

bool RectTransform::WriteChannel(AnimChannel channel, float value) {
    float current = 0;
    // The read doubles as the check: other channels and canvas-driven elements are refused here.
    if (!ReadChannel(channel, current))
        return false;
    if (current != value) {
        // Starts from the current position so that the other axis keeps its value.
        Vec2 p = pivotPosition();
        (channel == AnimChannel::PositionX ? p.x : p.y) = value;
        SetPivotPosition(p);
    }
    return true;
}

void RectTransform::Attached() {
    // Places the element before the UI system learns of it.
    ApplyLayout(false);
    scene().System<UiSystem>().AddRect(*this);
}

void RectTransform::Detached() {
    if (auto* ui = scene().FindSystem<UiSystem>())
        ui->RemoveRect(*this);
}

void RectTransform::Describe(Schema<RectTransform>& s) {
    // Through the setters, so that a value written (by scene data, by `set`) lays the rect out.
    s.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    s.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    s.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    s.Property("anchoredPosition", &RectTransform::anchoredPosition,
               &RectTransform::SetAnchoredPosition);
    s.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    s.Derived("screenRect", [](const RectTransform& t) {
        const Rect r = t.screenRect();
        return Json::array({r.x, r.y, r.w, r.h});
    });
}

}  // namespace eng
