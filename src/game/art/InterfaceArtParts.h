#pragma once
// What the interface pictures share, for the files that draw them: colours built on the palette,
// the type faces, and the drawing steps used on more than one screen.
#include "engine/core/Math.h"
#include "engine/render/CairoCanvas.h"
#include "engine/render/Sprite.h"
#include "game/art/InterfaceArt.h"
#include "game/art/Palette.h"

namespace game::art::parts {

inline constexpr eng::Color kPlayTop = eng::Color::Rgb(0x4f9a6c);
inline constexpr eng::Color kPlayBottom = eng::Color::Rgb(0x22573a);
inline constexpr eng::Color kExitTop = eng::Color::Rgb(0x7a4a6e);
inline constexpr eng::Color kExitBottom = eng::Color::Rgb(0x3f2340);
inline constexpr eng::Color kStoneTop = eng::Color::Rgb(0x5a5570);
inline constexpr eng::Color kStoneBottom = eng::Color::Rgb(0x2e2a40);
inline constexpr eng::Color kBlood = eng::Color::Rgb(0x9b1020);
inline constexpr eng::Color kBloodDark = eng::Color::Rgb(0x4a0610);
inline constexpr eng::Color kGem = eng::Color::Rgb(0x5fd6ff);
inline constexpr eng::Color kGemDeep = eng::Color::Rgb(0x2a6fd0);
inline constexpr eng::Color kGlow = eng::Color::Rgb(0xffd36b);

inline constexpr const char* kTitleFace = "DejaVu Serif";
inline constexpr const char* kLabelFace = "DejaVu Sans";

// Interface pictures are drawn at the canvas units they are shown at.
inline constexpr float kCanvasUnitsPerWorldUnit = 100;

inline eng::Color WithAlpha(eng::Color c, float a) {
    c.a = a;
    return c;
}

// A text outline as the current path, centred on `centerX` with its baseline at `baseline`, at
// `size` or smaller so that it spans at most `maxWidth`. Returns where the ink starts and its
// width.
struct InkSpan {
    float left, width;
};
InkSpan TextPath(eng::CairoCanvas& c, const char* text, const char* face, float size, float centerX,
                 float baseline, float maxWidth);

// The game's name in its logo lettering: bold serif capitals in gold over a dark outline, with a
// soft shadow, baseline at `baseline` (see TextPath), drawn for a letter size of `size`. The menu's
// logo and the loading picture both carry it.
void TitleLettering(eng::CairoCanvas& c, float centerX, float baseline, float size, float maxWidth);

// A bevelled plate: gradient body, a gold rim, a light top edge and a soft inner shade; drawn
// over a whole w x h canvas, or as a picture of its own.
void DrawPlate(eng::CairoCanvas& c, int w, int h, eng::Color top, eng::Color bottom);
eng::Sprite Plate(const char* name, int w, int h, eng::Color top, eng::Color bottom);

// Fills the current path in a colour with a dark outline, the icons' common look.
void InkFill(eng::CairoCanvas& c, eng::Color fill, float outline = 6);

// A framed dark card of `size`.
eng::Sprite Panel(const char* name, PictureSize size);
// A dark rounded band with a gold edge, `alpha` opaque.
eng::Sprite Pill(const char* name, int w, int h, float alpha);

// A round stone button with a gold rim; `icon` draws on it in a 100x100 box around the centre.
template <class Icon>
eng::Sprite RoundButton(const char* name, int size, eng::Color top, eng::Color bottom, Icon icon) {
    eng::CairoCanvas c(size, size);
    const float r = size * 0.5f - 8;
    const eng::Vec2 center{size * 0.5f, size * 0.5f};
    c.SetColor(eng::Color{0, 0, 0, 0.35f});
    c.Circle({center.x + 2, center.y + 6}, r);
    c.Fill();
    c.SetLinearGradient({0, center.y - r}, {0, center.y + r}, {{0, top}, {1, bottom}});
    c.Circle(center, r);
    c.FillPreserve();
    c.SetLinearGradient(
        {0, 0}, {0, static_cast<float>(size)},
        {{0, palette::kGoldLight}, {0.5f, palette::kGoldDark}, {1, palette::kGoldLight}});
    c.Stroke(6);
    c.SetLinearGradient({0, center.y - r}, {0, center.y},
                        {{0, eng::Color{1, 1, 1, 0.25f}}, {1, eng::Color{1, 1, 1, 0}}});
    c.Ellipse({center.x, center.y - r * 0.45f}, r * 0.7f, r * 0.45f);
    c.Fill();
    c.Save();
    c.Translate(center);
    c.Scale({size / 200.0f, size / 200.0f});
    icon(c);
    c.Restore();
    return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
}

// The grappling hook around (0, 0), about 100 units tall, in `metal` with an ink outline.
void HookShape(eng::CairoCanvas& c, eng::Color metal, float outline);

// A volume slider's pictures (InterfaceArtSlider.cpp).
eng::Sprite VolumeTrack();
eng::Sprite VolumeFill();
eng::Sprite VolumeKnob();

// The game-over screen's pictures (InterfaceArtGameOver.cpp).
eng::Sprite GameOverTitle(bool bloody);
eng::Sprite DefaultOverlay();
eng::Sprite BloodOverlay();
eng::Sprite BloodyTrap();
eng::Sprite ContinuePlate();

}  // namespace game::art::parts
