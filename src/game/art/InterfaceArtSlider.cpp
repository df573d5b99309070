// The volume sliders of the pause screen: a dark groove with a gold rim, a gold bar filling it up
// to the value, and a round gold knob.
#include "engine/render/CairoCanvas.h"
#include "game/art/InterfaceArtParts.h"

namespace game::art::parts {

using eng::CairoCanvas;
using eng::Color;
namespace pal = palette;

namespace {
// The rim is a 4-unit stroke centred on the groove's path, so it reaches 2 units past it. An inset
// of 4 therefore leaves 2 clear units before the picture's edge; below 2 the rim would be cut off.
constexpr float kInset = 4;
void Groove(CairoCanvas& c) {
    const float w = kVolumeTrackSize.w - 2 * kInset, h = kVolumeTrackSize.h - 2 * kInset;
    c.RoundedRect(kInset, kInset, w, h, h * 0.5f);
}
}  // namespace

eng::Sprite VolumeTrack() {
    CairoCanvas c(kVolumeTrackSize.w, kVolumeTrackSize.h);
    Groove(c);
    c.SetLinearGradient({0, 0}, {0, static_cast<float>(kVolumeTrackSize.h)},
                        {{0, pal::kInk}, {1, kStoneBottom}});
    c.FillPreserve();
    // Dark above and light below makes the groove look sunken; the fill and the knob run the other
    // way and look raised.
    c.SetLinearGradient({0, 0}, {0, static_cast<float>(kVolumeTrackSize.h)},
                        {{0, pal::kGoldDark}, {1, pal::kGoldLight}});
    c.Stroke(4);
    return c.ToSprite("volume-track", kCanvasUnitsPerWorldUnit);
}

// Uses the track's canvas size, so laying one picture over the other lines them up. The bar starts
// at 4 + 5 = 9 and is 40 - 18 = 22 high, which leaves 3 units of groove visible inside the rim.
eng::Sprite VolumeFill() {
    CairoCanvas c(kVolumeTrackSize.w, kVolumeTrackSize.h);
    const float inner = kInset + 5, h = kVolumeTrackSize.h - 2 * inner;
    c.RoundedRect(inner, inner, kVolumeTrackSize.w - 2 * inner, h, h * 0.5f);
    c.SetLinearGradient({0, inner}, {0, inner + h},
                        {{0, pal::kGoldLight}, {0.6f, pal::kGoldDark}, {1, pal::kGoldDark}});
    c.Fill();
    return c.ToSprite("volume-fill", kCanvasUnitsPerWorldUnit);
}

eng::Sprite VolumeKnob() {
    const float size = static_cast<float>(kVolumeKnobSize.w);
    CairoCanvas c(kVolumeKnobSize.w, kVolumeKnobSize.h);
    const eng::Vec2 center{size * 0.5f, size * 0.5f};
    // With a 76-unit picture r is 32: the shadow, 4 lower, ends at 38 + 4 + 32 = 74, just inside
    // the canvas.
    const float r = size * 0.5f - 6;
    c.SetColor(Color{0, 0, 0, 0.4f});
    c.Circle({center.x + 1, center.y + 4}, r);
    c.Fill();
    c.SetLinearGradient({0, center.y - r}, {0, center.y + r},
                        {{0, pal::kGoldLight}, {1, pal::kGoldDark}});
    c.Circle(center, r);
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(4);
    c.SetColor(Color{1, 1, 1, 0.45f});
    c.Ellipse({center.x, center.y - r * 0.45f}, r * 0.55f, r * 0.3f);
    c.Fill();
    return c.ToSprite("volume-knob", kCanvasUnitsPerWorldUnit);
}

}  // namespace game::art::parts
