/*
 * Paints a looping advertisement as a run of still pictures. Each frame gets a new canvas, on
 * which the backdrop, the figure on its rope and the two texts are laid in that order, later
 * layers covering earlier ones. Only the swing angle and the sprite's name differ between frames.
 * The finished sprites go into the returned creative in playing order.
 */
#include "game/art/AdCardArt.h"

#include <cmath>
#include <string>

#include "game/art/InterfaceArtParts.h"

namespace game::art {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;
using namespace parts;

namespace {

constexpr float kPi = 3.14159265f;
constexpr Vec2 kAnchor{600, 70};  // where the rope holds, under the ceiling
constexpr float kRope = 240;

void Backdrop(CairoCanvas& c) {
    c.RoundedRect(6, 6, kAdCardWidth - 12, kAdCardHeight - 12, 36);
    c.SetLinearGradient({0, 0}, {0, kAdCardHeight}, {{0, pal::kNightTop}, {1, pal::kNightBottom}});
    c.FillPreserve();
    c.SetLinearGradient({0, 0}, {0, kAdCardHeight},
                        {{0, pal::kGoldLight}, {0.5f, pal::kGoldDark}, {1, pal::kGoldLight}});
    // The border follows the path that FillPreserve kept; a plain fill would have used it up.
    c.Stroke(10);
    c.Circle({980, 170}, 70);
    c.SetColor(pal::kMoon);
    c.Fill();
    // Hills inside the frame, clear of its rounded corners.
    c.Polygon({{40, 668},
               {12, 620},
               {12, 520},
               {260, 440},
               {520, 540},
               {800, 450},
               {1188, 530},
               {1188, 620},
               {1160, 668}});
    c.SetColor(pal::kHillFar);
    c.Fill();
    // The stone ceiling the hook bites into.
    c.RoundedRect(12, 40, kAdCardWidth - 24, 40, 12);
    c.SetLinearGradient({0, 40}, {0, 80}, {{0, pal::kStoneLight}, {1, pal::kStoneEdge}});
    c.Fill();
}

void Swinger(CairoCanvas& c, float degrees) {
    const float a = degrees * kPi / 180;
    // Canvas y grows downwards, so at 0 degrees the hand is at (600, 310), and at 32 degrees near
    // (727, 274), still 240 from the anchor.
    const Vec2 hand{kAnchor.x + std::sin(a) * kRope, kAnchor.y + std::cos(a) * kRope};
    c.MoveTo(kAnchor);
    c.LineTo(hand);
    c.SetColor(pal::kRope);
    c.Stroke(7);
    c.Save();
    c.Translate(hand);
    // Turning by the negated angle keeps the body in line with the rope; Restore then keeps the
    // turn away from the texts.
    c.Rotate(-degrees);
    // Cloak, body and head, hanging from the raised hand.
    c.Polygon({{-34, 20}, {34, 20}, {48, 120}, {-48, 120}});
    InkFill(c, pal::kCloak, 5);
    c.Circle({0, 6}, 24);
    InkFill(c, pal::kSkin, 5);
    c.Polygon({{-20, 120}, {-6, 120}, {-12, 170}, {-26, 170}});
    InkFill(c, pal::kLeather, 4);
    c.Polygon({{6, 120}, {20, 120}, {26, 170}, {12, 170}});
    InkFill(c, pal::kLeather, 4);
    c.Restore();
}

}  // namespace

eng::AdCreative AdCard() {
    eng::AdCreative card;
    card.framesPerSecond = 8;
    card.caption = "Quillmoor: swing, leap, and keep your gems";
    for (int i = 0; i < kAdCardFrames; ++i) {
        CairoCanvas c(kAdCardWidth, kAdCardHeight);
        Backdrop(c);
        // The angles run 0, about 22.6, 32, 22.6, 0 and then the same to the other side. A ninth
        // frame would equal the first, so the loop closes without a jump, one swing a second at 8
        // frames per second.
        Swinger(c, 32 * std::sin(2 * kPi * static_cast<float>(i) / kAdCardFrames));
        TextPath(c, "QUILLMOOR", kTitleFace, 120, kAdCardWidth * 0.5f, 590, 900);
        InkFill(c, pal::kGoldLight, 8);
        TextPath(c, "PLAY FREE", kLabelFace, 44, 180, 250, 260);
        InkFill(c, Color::White(), 4);
        card.frames.push_back(c.ToSprite("ad-card-" + std::to_string(i), 100));
    }
    return card;
}

}  // namespace game::art
