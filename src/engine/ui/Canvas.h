#pragma once
// The root of a UI tree, drawn over the world in screen space. Its children lay out in canvas
// units against a reference resolution; the canvas scales them to the screen's safe area and
// covers that area alone, so no element lands under a cut-out.
//
// Scale factor: the safe area is compared with the reference resolution on both axes and the two
// ratios are blended halfway in log space, sqrt((W / refW) * (H / refH)) for the default
// `matchWidthOrHeight` of 0.5, as mobile canvases do: a wider phone shows more canvas width, a
// taller one more height, and nothing grows with one axis alone. With `ScreenMatchMode::Expand`
// the scale is the smaller of the two ratios instead, so the canvas is never smaller than the
// reference resolution on either axis: a layout that fits the reference fits every window shape.
//
// The canvas drives its object's Transform (position at the safe area's centre, scale = scale
// factor), so every element's Transform position reads in screen pixels. A canvas object needs
// no RectTransform. A Canvas below another canvas is part of that canvas's tree and adds nothing.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas final : public Component {
    QUILL_COMPONENT(Canvas)
  public:
    Vec2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The canvas's own size in canvas units.
    Vec2 size() const;
    // False for a canvas nested under another: only root canvases lay out and draw.
    bool isRoot() const;
    // Writes the object's Transform from the safe area.
    void ApplyLayout();

    void Attached() override;
    void Detached() override;
    static void Describe(Schema<Canvas>& s);

  private:
    // isRoot as of the scene's tree version it was found for: layout asks it for every element.
    mutable unsigned long long rootTree_ = ~0ull;
    mutable bool root_ = true;
};

}  // namespace eng
