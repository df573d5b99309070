#include <cmath>
#include <string>

#include "game/art/Palette.h"
#include "game/art/PlayerArtParts.h"

namespace game::art::parts {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;

namespace {
constexpr float kGearPixelsPerUnit = 200;
}  // namespace

eng::Sprite Rope() {
    // One twist per repeat: strands lean the same way at both ends so the repeats join up.
    constexpr int kW = 48, kH = 16;
    CairoCanvas c(kW, kH);
    c.SetLinearGradient({0, 0}, {0, kH},
                        {{0, Color::Rgb(0xe2c48e)}, {0.5f, pal::kRope}, {1, Color::Rgb(0x8a6a3c)}});
    c.Paint();
    for (int i = -1; i <= 2; ++i) {
        const float x = 24.0f * i;
        c.SetColor(Color::Rgb(0x6e512c));
        c.MoveTo({x, kH + 1.0f});
        c.LineTo({x + 20, -1});
        c.Stroke(4);
        c.SetColor(Color{1, 0.95f, 0.8f, 0.55f});
        c.MoveTo({x + 7, kH + 1.0f});
        c.LineTo({x + 27, -1});
        c.Stroke(2);
    }
    return c.ToSprite("rope", 160);
}

eng::Sprite HookHead(int weaponIndex) {
    // Drawn pointing along +x with the tip on the right edge, where the sprite's pivot is.
    const WeaponLook& look = WeaponLookOf(weaponIndex);
    constexpr int kW = 180, kH = 60;
    constexpr float kMid = kH / 2.0f;
    CairoCanvas c(kW, kH);
    if (weaponIndex == 0) {
        // The grappling arrow: fletched shaft, barbed steel head.
        c.Polygon({{6, kMid - 14}, {34, kMid - 3}, {34, kMid + 3}, {6, kMid + 14}, {16, kMid}});
        FillAndOutline(c, Color::Rgb(0xb8323a), 3);
        c.SetColor(pal::kInk);
        c.MoveTo({12, kMid});
        c.LineTo({140, kMid});
        c.Stroke(9);
        c.SetColor(Color::Rgb(0x9a6a3e));
        c.MoveTo({12, kMid});
        c.LineTo({140, kMid});
        c.Stroke(5);
        c.Polygon({{128, kMid - 17},
                   {150, kMid - 6},
                   {178, kMid},
                   {150, kMid + 6},
                   {128, kMid + 17},
                   {140, kMid}});
    } else {
        // A sword's hook: grip, guard and a blade that ends in a barbed point.
        c.RoundedRect(14, kMid - 6, 44, 12, 5);
        FillAndOutline(c, pal::kLeather, 3);
        c.Circle({12, kMid}, 8);
        FillAndOutline(c, pal::kGoldDark, 3);
        c.RoundedRect(56, kMid - 20, 10, 40, 4);
        FillAndOutline(c, pal::kGoldDark, 3);
        c.Polygon({{64, kMid - 8}, {150, kMid - 8}, {178, kMid}, {150, kMid + 8}, {64, kMid + 8}});
    }
    c.SetLinearGradient({0, kMid - 17}, {0, kMid + 17},
                        {{0, look.edge}, {0.5f, look.metal}, {1, look.edge}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    return c.ToSprite("hook-head-" + std::to_string(weaponIndex), kGearPixelsPerUnit, {1, 0.5f});
}

eng::Sprite HandHook(int weaponIndex) {
    // A three-pronged claw on a short shank, prongs pointing along +x.
    const WeaponLook& look = WeaponLookOf(weaponIndex);
    constexpr int kS = 84;
    constexpr float kMid = kS / 2.0f;
    CairoCanvas c(kS, kS);
    c.SetColor(pal::kRope);  // the coil of rope it spins on
    c.Circle({14, kMid}, 9);
    c.Stroke(5);
    for (int pass = 0; pass < 2; ++pass) {
        c.SetColor(pass == 0 ? pal::kInk : look.metal);
        const float w = pass == 0 ? 11.0f : 6.0f;
        c.MoveTo({22, kMid});
        c.LineTo({56, kMid});
        c.Stroke(w);
        c.MoveTo({56, kMid});
        c.LineTo({76, kMid});
        c.Stroke(w);
        c.MoveTo({50, kMid});
        c.CurveTo({62, kMid - 24}, {74, kMid - 24}, {78, kMid - 12});
        c.Stroke(w);
        c.MoveTo({50, kMid});
        c.CurveTo({62, kMid + 24}, {74, kMid + 24}, {78, kMid + 12});
        c.Stroke(w);
    }
    c.SetColor(look.edge);
    c.Circle({76, kMid}, 3);
    c.Fill();
    return c.ToSprite("hand-hook-" + std::to_string(weaponIndex), kGearPixelsPerUnit);
}

eng::Sprite BowArrow() {
    // Red fletching, a wooden shaft and a bright steel head, with a faint streak behind it so
    // that the fast arrow still reads as one.
    constexpr int kW = static_cast<int>(kBowArrowSize.x * kGearPixelsPerUnit);
    constexpr int kH = static_cast<int>(kBowArrowSize.y * kGearPixelsPerUnit);
    constexpr float kMid = kH / 2.0f;
    CairoCanvas c(kW, kH);
    c.SetLinearGradient({0, 0}, {kW * 0.45f, 0},
                        {{0, Color{1, 1, 1, 0}}, {1, Color{1, 0.97f, 0.85f, 0.35f}}});
    c.RoundedRect(0, kMid - 5, kW * 0.5f, 10, 5);
    c.Fill();
    for (float side : {-1.0f, 1.0f}) {
        c.Polygon({{30, kMid}, {44, kMid + side * 19}, {78, kMid + side * 19}, {70, kMid}});
        FillAndOutline(c, Color::Rgb(0xd9483b), 3);
    }
    c.SetColor(pal::kInk);
    c.MoveTo({34, kMid});
    c.LineTo({kW - 34.0f, kMid});
    c.Stroke(9);
    c.SetColor(Color::Rgb(0xb07a46));
    c.MoveTo({34, kMid});
    c.LineTo({kW - 34.0f, kMid});
    c.Stroke(5);
    c.Polygon(
        {{kW - 44.0f, kMid - 15}, {kW - 3.0f, kMid}, {kW - 44.0f, kMid + 15}, {kW - 36.0f, kMid}});
    c.SetLinearGradient(
        {0, kMid - 15}, {0, kMid + 15},
        {{0, Color::Rgb(0xf2f6ff)}, {0.5f, pal::kSteel}, {1, Color::Rgb(0x6a7488)}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    return c.ToSprite("bow-arrow", kGearPixelsPerUnit);
}

}  // namespace game::art::parts
