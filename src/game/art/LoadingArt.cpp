/*
 * Paints the loading scene's two pictures with fixed coordinates and no random input, so each run
 * gives the same result. Both work back to front on a canvas of their own, since later shapes
 * cover earlier ones, and end by turning the canvas into a sprite. The emblem is put together from
 * local helpers for the ceiling and the archer, plus the title lettering shared with the menu.
 */
#include "game/art/LoadingArt.h"

#include <cmath>

#include "engine/render/CairoCanvas.h"
#include "game/art/InterfaceArtParts.h"
#include "game/art/Palette.h"

namespace game::art {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;

eng::Sprite LoadingBackground() {
    constexpr int kW = 1920, kH = 1080;
    CairoCanvas c(kW, kH);
    c.SetLinearGradient({0, 0}, {0, kH}, {{0, pal::kNightTop}, {1, pal::kNightBottom}});
    c.Paint();
    // Stars, placed by a fixed rule so the picture never changes.
    for (int i = 0; i < 140; ++i) {
        // Large strides wrapped by fmod scatter the stars: x runs 91, 824, 1557, then 2290 - 1920
        // = 370. Wrapping y at 648 keeps them above the hills, whose highest possible crest is 780
        // - 1.4 * 70 = 682.
        const float x = std::fmod(i * 733.0f + 91.0f, static_cast<float>(kW));
        const float y = std::fmod(i * 397.0f + 53.0f, kH * 0.6f);
        const float r = 1.0f + static_cast<float>(i % 3) * 0.8f;
        c.SetColor(Color{1, 1, 1, 0.35f + 0.2f * static_cast<float>(i % 4)});
        c.Circle({x, y}, r);
        c.Fill();
    }
    // Moon with a soft halo.
    c.SetRadialGradient({1500, 230}, 260, {{0, Color{1, 0.95f, 0.8f, 0.35f}}, {1, Color::Clear()}});
    c.Circle({1500, 230}, 260);
    c.Fill();
    c.SetColor(pal::kMoon);
    c.Circle({1500, 230}, 95);
    c.Fill();
    // Two ranges of hills.
    auto hills = [&](float base, float amp, float wave, float phase, Color col) {
        c.MoveTo({0, kH});
        // A step of 16 divides 1920 evenly, so the last point lands on the right edge and the
        // closing side is vertical. The second, shorter wave breaks up the regular crests.
        for (int x = 0; x <= kW; x += 16) {
            const float fx = static_cast<float>(x);
            c.LineTo({fx, base - amp * std::sin(fx / wave + phase) -
                              amp * 0.4f * std::sin(fx / (wave * 0.37f))});
        }
        c.LineTo({kW, kH});
        c.ClosePath();
        c.SetColor(col);
        c.Fill();
    };
    hills(780, 70, 260, 0.3f, pal::kHillFar);
    hills(900, 55, 190, 1.7f, pal::kHillNear);
    // 1080 / 10 = 108 pixels per world unit makes the picture exactly 10 units high.
    return c.ToSprite("loading-background", kH / 10.0f);
}

namespace {
void StoneCeiling(CairoCanvas& c, float width) {
    constexpr float kTile = 75;
    // A width of 900 gives 12 whole tiles; a width that is no multiple of 75 would cut the last
    // one at the canvas edge.
    for (int i = 0; i * kTile < width; ++i) {
        const float x = i * kTile;
        c.SetLinearGradient({x, 0}, {x, 70}, {{0, pal::kStoneLight}, {1, pal::kStoneDark}});
        c.RoundedRect(x + 3, 6, kTile - 6, 64, 10);
        c.FillPreserve();
        c.SetColor(pal::kStoneEdge);
        c.Stroke(4);
    }
}

void Archer(CairoCanvas& c, Vec2 hand) {
    // Body hangs below the raised hand, leaning with the swing.
    c.Save();
    // Moving to the hand before rotating makes the hand the pivot, so the coordinates below are
    // measured from the grip and the arm stays on the rope's end.
    c.Translate(hand);
    c.Rotate(-18);
    c.SetColor(pal::kLeather);
    c.RoundedRect(-9, 0, 18, 44, 8);  // raised arm
    c.Fill();
    c.SetColor(pal::kSkin);
    c.Circle({6, 62}, 20);  // head
    c.Fill();
    c.SetColor(pal::kCloak);
    c.Polygon({{-4, 48}, {34, 44}, {46, 82}, {-14, 86}});  // hood
    c.Fill();
    c.SetLinearGradient({0, 80}, {0, 170}, {{0, pal::kCloak}, {1, pal::kCloakDark}});
    c.Polygon({{-18, 80}, {30, 80}, {52, 170}, {-30, 165}});  // cloak
    c.Fill();
    c.SetColor(pal::kLeather);
    c.RoundedRect(-12, 160, 14, 46, 6);  // legs
    c.Fill();
    c.RoundedRect(14, 158, 14, 44, 6);
    c.Fill();
    // The bow on the back.
    c.SetColor(pal::kGoldDark);
    c.MoveTo({-26, 70});
    c.CurveTo({-60, 110}, {-60, 150}, {-24, 178});
    c.Stroke(6);
    c.SetColor(Color{1, 1, 1, 0.8f});
    c.MoveTo({-26, 70});
    c.LineTo({-24, 178});
    c.Stroke(1.5f);
    c.Restore();
}
}  // namespace

eng::Sprite LoadingPicture() {
    constexpr int kW = 900, kH = 520;
    CairoCanvas c(kW, kH);
    StoneCeiling(c, kW);

    // Rope from the hook in the ceiling to the archer's hand.
    const Vec2 anchor{610, 70}, hand{470, 250};
    c.SetColor(pal::kRope);
    c.MoveTo(anchor);
    c.LineTo(hand);
    c.Stroke(6);
    c.SetColor(pal::kSteel);
    c.Polygon(
        {{anchor.x - 16, anchor.y + 4}, {anchor.x + 16, anchor.y + 4}, {anchor.x, anchor.y + 30}});
    c.Fill();
    Archer(c, hand);

    // The name in the menu logo's lettering.
    parts::TitleLettering(c, kW * 0.5f, 470, 100, kW - 60.0f);
    return c.ToSprite("loading-picture", 100);
}

}  // namespace game::art
