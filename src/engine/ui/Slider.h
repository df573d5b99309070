#pragma once
// A horizontal slider: its own rect is the track, and a press anywhere on it (or a drag that
// began on it) sets the value under the pointer, while it is interactable and every UI group
// above allows it. `fillRect` is stretched from the track's left end to the value and
// `handleRect` is centred on it; both are optional children the scene builds and draws.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Slider final : public Selectable {
    QUILL_COMPONENT(Slider)
  public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // the value snaps to whole numbers
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    // Held within minValue..maxValue (and rounded with wholeNumbers); moves the fill and handle,
    // and notifies when the value changed.
    void SetValue(float v);
    // The same, for code that sets what the player chose before: no notice.
    void SetValueWithoutNotify(float v);
    // The pointer pressing or dragging the slider, in screen pixels: takes the value under it.
    void PointerAt(Vec2 screenPoint);

    void Attached() override;
    static void Describe(Schema<Slider>& s);

  private:
    float Held(float v) const;
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace eng
