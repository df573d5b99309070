#pragma once
// Base of what a UI element draws in its rect: images, text labels, the shine band. A graphic
// with `raycastTarget` catches touches inside its rect for its object and the handlers above it.
// It needs a RectTransform on its object; without one it neither draws nor catches touches. An
// Animator drives its colour and visibility, as it does a world sprite's.
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/AnimTarget.h"
#include "engine/scene/Component.h"

namespace eng {

class Painter;

// What the UI system hands a graphic for one frame.
struct UiPaint {
    Rect rect;                 // the element's rect in screen pixels
    std::optional<Rect> clip;  // set on the painter: the viewports of the scroll views above
    float alpha = 1;           // product of the groups above
    Color tint{1, 1, 1, 1};    // state colour of a button or field that targets this graphic
    float pixelsPerUnit = 1;   // screen pixels per canvas unit at this element (with its scales)
    double time = 0;           // game time, for blinking
};

class Graphic : public Component, public AnimTarget {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void Paint(Painter& painter, const UiPaint& paint) const = 0;

    bool ReadChannel(AnimChannel channel, float& value) const override;
    bool WriteChannel(AnimChannel channel, float value) override;
    // The fields every graphic has, first in each graphic type's schema.
    template <class T>
    static void Describe(Schema<T>& s) {
        s.Field("color", &Graphic::color);
        s.Field("raycastTarget", &Graphic::raycastTarget);
    }

  protected:
    // color x tint, alpha x the groups' alpha.
    Color FinalColor(const UiPaint& paint) const;
};

}  // namespace eng
