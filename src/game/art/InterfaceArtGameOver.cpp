// The game-over screen's pictures: the plain and bloody titles, the two overlays, the bloody trap
// and the continue button.
#include <cmath>

#include "engine/render/CairoCanvas.h"
#include "game/art/InterfaceArt.h"
#include "game/art/InterfaceArtParts.h"
#include "game/art/WorldArt.h"

namespace game::art::parts {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;

eng::Sprite GameOverTitle(bool bloody) {
    constexpr int kW = kGameOverTitleSize.w, kH = kGameOverTitleSize.h;
    CairoCanvas c(kW, kH);
    const float baseline = 200;
    c.Save();
    c.Translate({6, 10});
    TextPath(c, "GAME OVER", kTitleFace, 170, kW * 0.5f, baseline, kW - 80.0f);
    c.SetColor(Color{0, 0, 0, 0.45f});
    c.Fill();
    c.Restore();
    const InkSpan ink = TextPath(c, "GAME OVER", kTitleFace, 170, kW * 0.5f, baseline, kW - 80.0f);
    c.SetColor(pal::kInk);
    c.StrokePreserve(16);
    if (bloody) {
        c.SetLinearGradient({0, 60}, {0, baseline},
                            {{0, Color::Rgb(0xe0303c)}, {0.6f, kBlood}, {1, kBloodDark}});
        c.Fill();
        // Where along the letters (0..1) each drip runs, and how long it is.
        const float drips[][2] = {{0.06f, 60}, {0.17f, 38}, {0.3f, 74}, {0.42f, 30},
                                  {0.6f, 56},  {0.72f, 84}, {0.87f, 42}};
        for (const auto& d : drips) {
            const float x = ink.left + ink.width * d[0], len = d[1];
            c.MoveTo({x - 9, baseline - 6});
            c.CurveTo({x - 7, baseline + len * 0.6f}, {x - 5, baseline + len}, {x, baseline + len});
            c.CurveTo({x + 5, baseline + len}, {x + 7, baseline + len * 0.6f},
                      {x + 9, baseline - 6});
            c.ClosePath();
            c.SetColor(kBlood);
            c.Fill();
            c.Circle({x, baseline + len + 4}, 9);
            c.Fill();
        }
    } else {
        c.SetLinearGradient(
            {0, 60}, {0, baseline},
            {{0, Color::Rgb(0xf4f6fa)}, {0.55f, pal::kSteel}, {1, pal::kStoneLight}});
        c.Fill();
    }
    return c.ToSprite(bloody ? "game-over-bloody-title" : "game-over-title",
                      kCanvasUnitsPerWorldUnit);
}

eng::Sprite DefaultOverlay() {
    constexpr int kW = 480, kH = 270;
    CairoCanvas c(kW, kH);
    c.SetRadialGradient({kW * 0.5f, kH * 0.5f}, kW * 0.6f,
                        {{0, Color::Clear()},
                         {0.55f, WithAlpha(pal::kStoneLight, 0.1f)},
                         {1, WithAlpha(pal::kNightBottom, 0.75f)}});
    c.Paint();
    return c.ToSprite("default-overlay", kCanvasUnitsPerWorldUnit);
}

eng::Sprite BloodOverlay() {
    constexpr int kW = 960, kH = 540;
    CairoCanvas c(kW, kH);
    c.SetRadialGradient({kW * 0.5f, kH * 0.5f}, kW * 0.62f,
                        {{0, Color::Clear()},
                         {0.6f, WithAlpha(kBloodDark, 0.25f)},
                         {1, WithAlpha(kBloodDark, 0.9f)}});
    c.Paint();
    // Splatters in the corners and along the edges, placed by a fixed rule.
    auto splat = [&](Vec2 at, float r, int seed) {
        c.SetColor(WithAlpha(kBlood, 0.85f));
        c.Circle(at, r);
        c.Fill();
        for (int i = 0; i < 9; ++i) {
            const float a = static_cast<float>(seed * 37 + i * 71 % 360) * eng::kDeg2Rad;
            const float d = r * (1.1f + 0.12f * static_cast<float>((seed + i * 5) % 7));
            const float rr = r * (0.12f + 0.05f * static_cast<float>((seed + i) % 4));
            c.Circle({at.x + std::cos(a) * d, at.y + std::sin(a) * d}, rr);
            c.Fill();
        }
        // Runs down from the splat.
        for (int i = 0; i < 3; ++i) {
            const float x = at.x - r * 0.5f + r * 0.5f * static_cast<float>(i);
            const float len = r * (0.8f + 0.5f * static_cast<float>((seed + i) % 3));
            c.RoundedRect(x - 4, at.y, 8, len, 4);
            c.Fill();
            c.Circle({x, at.y + len}, 7);
            c.Fill();
        }
    };
    splat({40, 30}, 48, 1);
    splat({kW - 60.0f, 40}, 56, 2);
    splat({110, kH - 60.0f}, 36, 3);
    splat({kW - 120.0f, kH - 40.0f}, 44, 4);
    splat({kW * 0.5f, 10}, 30, 5);
    splat({20, kH * 0.5f}, 26, 6);
    splat({kW - 14.0f, kH * 0.55f}, 30, 7);
    return c.ToSprite("blood-overlay", kCanvasUnitsPerWorldUnit);
}

// The world's trap after it killed the player: the same plate and three spikes, at the same size
// and pivot, with the spikes red from the middle down and blood dripping off their tips.
eng::Sprite BloodyTrap() {
    const TrapLayout t = TrapPictureLayout();
    CairoCanvas c(t.width, t.height);
    const float fw = static_cast<float>(t.width);
    const float plate = t.plate;
    for (const TrapSpike& spike : t.spikes) {
        const float x = spike.left, spikeWidth = spike.width, tip = spike.tip;
        c.SetLinearGradient(
            {0, plate}, {0, tip},
            {{0, pal::kSteel}, {0.35f, Color::Rgb(0x8a7b80)}, {0.6f, kBlood}, {1, kBloodDark}});
        c.Polygon({{x + 1, plate - 2}, {x + spikeWidth - 1, plate - 2}, {x + spikeWidth / 2, tip}});
        c.FillPreserve();
        c.SetColor(pal::kInk);
        c.Stroke(2);
        // A drop hanging from the tip.
        c.SetColor(kBlood);
        c.Circle({x + spikeWidth / 2, tip - 1}, 3.5f);
        c.Fill();
    }
    c.SetLinearGradient({0, 0}, {0, plate}, {{0, pal::kStoneLight}, {1, pal::kStoneDark}});
    c.RoundedRect(3, 1, fw - 6, plate, 4);
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(2);
    // Splashes on the plate's underside.
    c.SetColor(WithAlpha(kBlood, 0.9f));
    for (float x : {fw * 0.3f, fw * 0.62f, fw * 0.8f}) {
        c.Ellipse({x, plate - 1}, 6, 3);
        c.Fill();
    }
    return c.ToSprite("bloody-trap", t.pixelsPerUnit, {0.5f, 1.0f});
}
// The continue offer: an amber plate, larger than the others, with a film-frame "play" badge at
// its left end; the caption is a label beside it.
eng::Sprite ContinuePlate() {
    constexpr int kW = kContinuePlateSize.w, kH = kContinuePlateSize.h;
    CairoCanvas c(kW, kH);
    DrawPlate(c, kW, kH, Color::Rgb(0xe0a33a), Color::Rgb(0x8a4b12));
    const Vec2 badge{92, kH * 0.5f - 4};
    // A rounded screen with sprocket holes, and a play triangle on it.
    c.RoundedRect(badge.x - 50, badge.y - 38, 100, 76, 14);
    c.SetLinearGradient({0, badge.y - 38}, {0, badge.y + 38},
                        {{0, Color::Rgb(0x3a2a4a)}, {1, pal::kInk}});
    c.FillPreserve();
    c.SetColor(pal::kGoldLight);
    c.Stroke(5);
    for (float dx : {-34.0f, -17.0f, 0.0f, 17.0f, 34.0f})
        for (float dy : {-28.0f, 28.0f}) {
            c.RoundedRect(badge.x + dx - 4, badge.y + dy - 3, 8, 6, 2);
            c.SetColor(WithAlpha(pal::kGoldLight, 0.75f));
            c.Fill();
        }
    c.Polygon(
        {{badge.x - 12, badge.y - 17}, {badge.x + 18, badge.y}, {badge.x - 12, badge.y + 17}});
    InkFill(c, Color::Rgb(0xfff4c4), 3);
    return c.ToSprite("continue-plate", kCanvasUnitsPerWorldUnit);
}

}  // namespace game::art::parts
