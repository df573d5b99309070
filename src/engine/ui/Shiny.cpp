#include "engine/ui/Shiny.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDraw.h"

namespace eng {

namespace {
// Soft edges: nested bands, the narrower ones drawn over the wider ones.
constexpr int kLayers = 3;
}  // namespace

void Shiny::SetEffectFactor(float value) {
    effectFactor_ = std::isnan(value) ? 0 : Clamp01(value);
}

Shiny::Span Shiny::BandAt(const Rect& rect, float y) const {
    const float half = rect.w * std::max(width, 0.0f) * 0.5f;
    const float lean = rect.h * std::tan(Clamp(angle, -80, 80) * kDeg2Rad);
    // At 0 the whole band lies left of the rect, at 1 right of it, whichever way it leans.
    const float start = rect.x - half - std::max(lean, 0.0f);
    const float end = rect.x + rect.w + half - std::min(lean, 0.0f);
    const float bottomCenter = Lerp(start, end, effectFactor_);
    const float t = rect.h > 0 ? (y - rect.y) / rect.h : 0;
    return {bottomCenter + lean * t, half};
}

void Shiny::Paint(Painter& painter, const UiPaint& paint) const {
    const Image* image = gameObject().GetComponent<Image>();
    if (effectFactor_ <= 0 || !image || !image->enabled() || paint.rect.h <= 0)
        return;
    const Color c = FinalColor(paint);
    const float opacity = c.a * Clamp01(brightness);
    if (opacity <= 0)
        return;
    const std::optional<Rect> area = paint.clip ? Intersect(paint.rect, *paint.clip) : paint.rect;
    if (!area)
        return;
    ClipPainter(painter, area);
    // The band runs from below the rect to above it, so its ends are cut off by the clip.
    const Rect& r = paint.rect;
    const Span bottom = BandAt(r, r.y), top = BandAt(r, r.y + r.h);
    const Vec2 a{bottom.center, r.y}, b{top.center, r.y + r.h};
    const Vec2 along = (b - a).Normalized();
    const float reach = r.w + r.h + bottom.halfWidth * 2;
    const Vec2 from = a - along * reach, to = b + along * reach;
    // Across its lean a band of horizontal half-width h is h * cos(lean) thick.
    const float thickness = bottom.halfWidth * 2 * std::cos(std::atan2(b.x - a.x, b.y - a.y));
    // The layers' opacities compound to `opacity` at the centre.
    const float share = 1.0f - std::pow(1.0f - opacity, 1.0f / kLayers);
    const Color layerColor{c.r, c.g, c.b, share};
    for (int layer = 0; layer < kLayers; ++layer) {
        const float w = thickness * static_cast<float>(kLayers - layer) / kLayers;
        const StripPoint points[] = {{from, w, layerColor}, {to, w, layerColor}};
        painter.DrawStrip(Sprite{}, points, 1);
    }
    ClipPainter(painter, paint.clip);
}

void Shiny::Describe(Schema<Shiny>& s) {
    Graphic::Describe(s);
    s.Field("effectFactor", &Shiny::effectFactor_);
    s.Field("width", &Shiny::width);
    s.Field("angle", &Shiny::angle);
    s.Field("brightness", &Shiny::brightness);
}

}  // namespace eng
