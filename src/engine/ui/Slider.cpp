/*
 * Keeps a value within its limits and shows it by moving anchors. Each change passes through
 * SetValueWithoutNotify, which holds the value and updates the visuals; SetValue adds the event,
 * and pointer input and the SetValue operation both arrive through it.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Operations.h"

namespace eng {

float Slider::normalizedValue() const {
    if (maxValue <= minValue)
        return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

float Slider::Held(float v) const {
    // NaN fails every comparison, so clamping could not be relied on to remove it.
    if (std::isnan(v))
        v = minValue;
    // If the limits are inverted, the minimum wins: 10 and 5 hold the value at 10.
    v = Clamp(v, minValue, std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compares held values: with whole numbers and a value of 3, setting 3.2 rounds back to 3 and
    // raises no event.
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
    // On a track at x 100 and 200 wide, a pointer at 150 gives 0.25; over 0..10 that is 2.5, or 3
    // with whole numbers.
    const float t = Clamp01((screenPoint.x - r.x) / r.w);
    SetValue(Lerp(minValue, maxValue, t));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    // The fill moves only its right anchor and so stretches, while the handle moves both x anchors
    // together and keeps its width.
    if (RectTransform* fill = fillRect.get())
        fill->SetAnchorMax({t, fill->anchorMax().y});
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchorMin({t, handle->anchorMin().y});
        handle->SetAnchorMax({t, handle->anchorMax().y});
    }
}

void Slider::Attached() {
    Selectable::Attached();
    // Limits may have been set after the value, so it is held again here, without an event.
    value_ = Held(value_);
}

void Slider::Reflect(FieldWriter& out) const {
    Selectable::Reflect(out);
    out.Add("fillRect", fillRect);
    out.Add("handleRect", handleRect);
    out.Add("minValue", minValue);
    out.Add("maxValue", maxValue);
    out.Add("wholeNumbers", wholeNumbers);
    out.Add("value", value_);
    out.Add("onValueChanged", onValueChanged.listenerCount());
}

void Slider::Operations(OperationTable& ops) {
    ops.Add("SetValue", [this](const Args& a) { SetValue(a.Float(0)); });
}

}  // namespace eng
