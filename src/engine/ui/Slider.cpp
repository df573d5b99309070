/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and the handle. Pointer
 * positions become values through the track's screen rect, then take the same path as values set
 * by code: held in range, stored, shown, and announced if different.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Schema.h"

namespace eng {

float Slider::normalizedValue() const {
    if (maxValue <= minValue)
        return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

float Slider::Held(float v) const {
    if (std::isnan(v))
        v = minValue;
    v = Clamp(v, minValue, std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compares the value after holding, so setting 1.7 on a 0..1 slider already at 1 stays silent.
    if (value_ != before)
        onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Held(v);
    UpdateVisuals();
}

void Slider::PointerAt(Vec2 screenPoint) {
    if (!IsInteractable())
        return;
    const auto* track = gameObject().GetComponent<RectTransform>();
    if (!track)
        return;
    const Rect r = track->screenRect();
    if (r.w <= 0)
        return;
    // On a track 200 wide starting at 100, a pointer at 150 gives 0.25; beyond the ends it sticks
    // to 0 or 1.
    const float t = Clamp01((screenPoint.x - r.x) / r.w);
    SetValue(Lerp(minValue, maxValue, t));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get())
        fill->SetAnchorMax({t, fill->anchorMax().y});
    if (RectTransform* handle = handleRect.get()) {
        // Both anchors move together, so the handle shifts without stretching, while the fill only
        // moves its right one.
        handle->SetAnchorMin({t, handle->anchorMin().y});
        handle->SetAnchorMax({t, handle->anchorMax().y});
    }
}

void Slider::Attached() {
    Selectable::Attached();
    value_ = Held(value_);
}

void Slider::Describe(Schema<Slider>& s) {
    Selectable::Describe(s);
    s.Field("fillRect", &Slider::fillRect);
    s.Field("handleRect", &Slider::handleRect);
    s.Field("minValue", &Slider::minValue);
    s.Field("maxValue", &Slider::maxValue);
    s.Field("wholeNumbers", &Slider::wholeNumbers);
    s.Field("value", &Slider::value_);
    s.Derived("onValueChanged", [](const Slider& x) { return x.onValueChanged.listenerCount(); });
    s.Operation("SetValue", &Slider::SetValue);
}

}  // namespace eng
