#include "game/art/TurnScreenArt.h"

#include "game/art/InterfaceArtParts.h"

namespace game::art {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;
using namespace parts;

namespace {

constexpr Vec2 kPhoneCentre{450, 470};

// A phone of `w` x `h` around the origin: dark body, gold rim, a night screen with a moon.
void Phone(CairoCanvas& c, float w, float h) {
    c.RoundedRect(-w / 2, -h / 2, w, h, 34);
    c.SetColor(pal::kStoneEdge);
    c.FillPreserve();
    c.SetLinearGradient({0, -h / 2}, {0, h / 2},
                        {{0, pal::kGoldLight}, {0.5f, pal::kGoldDark}, {1, pal::kGoldLight}});
    c.Stroke(10);
    c.RoundedRect(-w / 2 + 18, -h / 2 + 26, w - 36, h - 52, 14);
    c.SetLinearGradient({0, -h / 2}, {0, h / 2}, {{0, pal::kNightTop}, {1, pal::kNightBottom}});
    c.Fill();
    c.Circle({w * 0.18f, -h * 0.18f}, w * 0.09f);
    c.SetColor(pal::kMoon);
    c.Fill();
}

// A quarter-turn arrow from the upright phone's top to the side.
void TurnArrow(CairoCanvas& c) {
    c.MoveTo({kPhoneCentre.x + 40, kPhoneCentre.y - 300});
    c.CurveTo({kPhoneCentre.x + 250, kPhoneCentre.y - 300},
              {kPhoneCentre.x + 330, kPhoneCentre.y - 170},
              {kPhoneCentre.x + 330, kPhoneCentre.y - 30});
    c.SetColor(pal::kGoldLight);
    c.Stroke(22);
    c.Polygon({{kPhoneCentre.x + 290, kPhoneCentre.y - 60},
               {kPhoneCentre.x + 370, kPhoneCentre.y - 60},
               {kPhoneCentre.x + 330, kPhoneCentre.y + 10}});
    InkFill(c, pal::kGoldLight, 6);
}

}  // namespace

eng::Sprite TurnScreenCard() {
    CairoCanvas c(kTurnScreenWidth, kTurnScreenHeight);
    // The upright phone, faint, and the same phone on its side where it should go.
    c.Save();
    c.Translate(kPhoneCentre);
    c.Rotate(-12);
    c.Save();
    c.Scale({0.92f, 0.92f});
    Phone(c, 300, 520);
    c.Restore();
    c.Restore();
    c.RoundedRect(0, 0, kTurnScreenWidth, kTurnScreenHeight, 0);
    c.SetColor(WithAlpha(TurnScreenBackdrop(), 0.55f));
    c.Fill();
    c.Save();
    c.Translate({kPhoneCentre.x, kPhoneCentre.y + 80});
    Phone(c, 520, 300);
    c.Restore();
    TurnArrow(c);
    TextPath(c, "TURN YOUR SCREEN", kTitleFace, 78, kTurnScreenWidth * 0.5f, 880,
             kTurnScreenWidth - 80);
    InkFill(c, pal::kGoldLight, 3);
    TextPath(c, "Quillmoor plays in landscape", kLabelFace, 44, kTurnScreenWidth * 0.5f, 960,
             kTurnScreenWidth - 80);
    InkFill(c, Color::White(), 2);
    return c.ToSprite("turn-screen", 100);
}

eng::Color TurnScreenBackdrop() {
    return pal::kNightTop;
}

}  // namespace game::art
