#include "game/art/HazardArt.h"

#include <cairo.h>

#include "engine/render/CairoCanvas.h"

namespace game::art {

namespace {
constexpr float kPpu = 128;
constexpr eng::Color kMarkerRed = eng::Color::Rgb(0xff3b3b);
}  // namespace

eng::Sprite TracingMarkerSprite() {
    const int size = static_cast<int>(kTracingMarkerSize * kPpu);
    const float half = static_cast<float>(size) / 2;
    const eng::Vec2 centre{half, half};
    eng::CairoCanvas c(size, size);
    cairo_set_line_cap(c.context(), CAIRO_LINE_CAP_ROUND);
    const eng::Color glow{kMarkerRed.r, kMarkerRed.g, kMarkerRed.b, 0.25f};
    const eng::Color clear{kMarkerRed.r, kMarkerRed.g, kMarkerRed.b, 0};
    c.SetRadialGradient(centre, half, {{0.55f, clear}, {0.8f, glow}, {1, clear}});
    c.Paint();
    const float ring = half * 0.72f;
    c.SetColor(kMarkerRed);
    c.Circle(centre, ring);
    c.Stroke(4);
    // Four ticks pointing in at the hazard.
    for (const eng::Vec2 axis :
         {eng::Vec2{1, 0}, eng::Vec2{-1, 0}, eng::Vec2{0, 1}, eng::Vec2{0, -1}}) {
        c.MoveTo(centre + axis * (ring + 10));
        c.LineTo(centre + axis * (ring - 12));
        c.Stroke(5);
    }
    return c.ToSprite("tracing-marker", kPpu);
}

}  // namespace game::art
