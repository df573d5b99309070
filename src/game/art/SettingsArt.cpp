/*
 * Draws the settings pictures in code with cairo and keeps the finished set as an engine service.
 * SettingsArt asks the services for the cache, and building the cache runs DrawSettingsArt, which
 * fills every sprite in one pass. Some helpers open a canvas of their own and return a sprite,
 * such as Switch, KeyCap, Gamepad and PadGlyph; others only paint onto a canvas they are handed,
 * such as FaceButton, WordKey and DpadCross. The pad picture and the button glyphs go through the
 * same painters and the same face button table, so a changed colour or letter shows up in both.
 */
#include "game/art/SettingsArt.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/platform/Services.h"
#include "engine/render/CairoCanvas.h"
#include "game/art/InterfaceArtParts.h"
#include "game/art/Palette.h"

namespace game::art {

using eng::CairoCanvas;
using eng::Color;
using eng::PadButton;
using eng::Vec2;
namespace pal = palette;
using namespace parts;

namespace {

// The face buttons, in the same colours on the pad (where they sit) and on their glyphs.
struct FaceButtonLook {
    PadButton button;
    const char* letter;
    Color color;
    Vec2 onPad;
};
// The positions form a diamond around (240, 104), 26 units out sideways and 24 up and down.
// Neighbours are about 35 units apart, so buttons of radius 14 stay clear of each other.
constexpr FaceButtonLook kFaceButtons[] = {
    {PadButton::A, "A", Color::Rgb(0x5fb86a), {240, 128}},
    {PadButton::B, "B", Color::Rgb(0xd9574b), {266, 104}},
    {PadButton::X, "X", Color::Rgb(0x4f8fdc), {214, 104}},
    {PadButton::Y, "Y", Color::Rgb(0xeec24a), {240, 80}},
};
// The buttons that carry a word instead: the shoulders, Back and Start.
struct WordButtonLook {
    PadButton button;
    const char* word;
    // Taken off both sides: LB on the 84x44 glyph gives a key of 84 - 2 * 6 = 72 by 44 - 2 * 5 =
    // 34, and BACK one of 80 by 28.
    float across, down;  // how far the glyph's key lies inside the glyph
    float size;
};
// Used for the glyphs only; Gamepad places and sizes its own shoulder keys, so a change here does
// not reach the pad picture.
constexpr WordButtonLook kWordButtons[] = {
    {PadButton::LeftShoulder, "LB", 6, 5, 24},
    {PadButton::RightShoulder, "RB", 6, 5, 24},
    {PadButton::Back, "BACK", 2, 8, 17},
    {PadButton::Start, "START", 2, 8, 17},
};

// Dark ink under a coloured stroke: a line that reads on any background.
template <class Path>
void InkStroke(CairoCanvas& c, Path path, Color color, float width) {
    // A plain Stroke uses up the path, so the callable runs once per stroke and must trace the
    // same shape both times. The ink goes first and is 8 wider, leaving 4 units showing on each
    // side: a 9 wide line lies on 17 of ink.
    path();
    c.SetColor(pal::kInk);
    c.Stroke(width + 8);
    path();
    c.SetColor(color);
    c.Stroke(width);
}

// A cog around (0, 0): eight square teeth on a ring, a hole in the middle.
void GearIcon(CairoCanvas& c) {
    constexpr int kTeeth = 8;
    constexpr float kOuter = 48, kInner = 36, kHalfTooth = 0.2f;
    cairo_t* cr = c.context();
    cairo_new_path(cr);
    auto at = [](float r, float angle) { return Vec2{r * std::cos(angle), r * std::sin(angle)}; };
    const float step = std::numbers::pi_v<float> / kTeeth;
    // Each tooth adds four points: root, two tip corners, root. Teeth are 45 degrees apart; the
    // tip spans 0.2 radians either side of the centre and the roots about 0.27, so the flanks
    // slope, and the line to the next tooth's first root closes the gap between them.
    for (int i = 0; i < kTeeth; ++i) {
        const float a = 2 * step * static_cast<float>(i);
        const Vec2 root = at(kInner, a - step + kHalfTooth * 0.6f);
        if (i == 0)
            c.MoveTo(root);
        else
            c.LineTo(root);
        c.LineTo(at(kOuter, a - kHalfTooth));
        c.LineTo(at(kOuter, a + kHalfTooth));
        c.LineTo(at(kInner, a + step - kHalfTooth * 0.6f));
    }
    c.ClosePath();
    // The new sub-path keeps cairo from joining the outline to the arc with a line. The arc runs
    // against the direction of the teeth, so the windings cancel and the fill leaves a hole of
    // radius 16.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 16, 0, -2 * std::numbers::pi);
    c.ClosePath();
    c.SetLinearGradient({0, -48}, {0, 48}, {{0, pal::kGoldLight}, {1, pal::kGoldDark}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(6);
    c.SetColor(WithAlpha(pal::kInk, 0.35f));
    // A faint groove halfway between the hole at 16 and the tooth roots at 36.
    c.Circle({0, 0}, 26);
    c.Stroke(4);
}

// Four corner brackets: pointing out to go to full screen, in to go back to the window.
void CornersIcon(CairoCanvas& c, bool pointingOut) {
    // The arms run from the corner by a signed length. Pointing out, the elbow is at 44 and the
    // arms come back to 18; pointing in, the elbow is at 14 and the arms reach out to 40.
    const float corner = pointingOut ? 44 : 14, arm = pointingOut ? -26 : 26;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            InkStroke(
                c,
                [&] {
                    c.MoveTo({sx * corner, sy * (corner + arm)});
                    c.LineTo({sx * corner, sy * corner});
                    c.LineTo({sx * (corner + arm), sy * corner});
                },
                pal::kGoldLight, 9);
}

eng::Sprite Switch(bool on) {
    // Half the height of the track inside its 6 unit margin, (84 - 12) / 2 = 36, which makes the
    // ends full half circles and also sets where the knob rests.
    constexpr float w = kSwitchSize.w, h = kSwitchSize.h, r = (h - 12) * 0.5f;
    CairoCanvas c(kSwitchSize.w, kSwitchSize.h);
    c.RoundedRect(6, 6, w - 12, h - 12, r);
    if (on)
        c.SetLinearGradient({0, 6}, {0, h - 6}, {{0, pal::kGoldLight}, {1, pal::kGoldDark}});
    else
        c.SetLinearGradient({0, 6}, {0, h - 6}, {{0, pal::kInk}, {1, kStoneBottom}});
    c.FillPreserve();
    c.SetColor(on ? pal::kInk : pal::kGoldDark);
    c.Stroke(4);
    const float knobX = on ? w - 6 - r : 6 + r;
    // The word goes in the part of the track the knob leaves free, moved 4 units from its middle
    // towards the knob. On puts the knob at 158 and the word at 68; off mirrors them to 42 and
    // 132.
    const float wordX = on ? 6 + (w - 12 - 2 * r) * 0.5f + 4 : w - 6 - (w - 12 - 2 * r) * 0.5f - 4;
    TextPath(c, on ? "ON" : "OFF", kLabelFace, 30, wordX, h * 0.5f + 11, w - 2 * r - 20);
    c.SetColor(on ? pal::kInk : pal::kSteel);
    c.Fill();
    c.SetColor(Color{0, 0, 0, 0.35f});
    c.Circle({knobX + 1, h * 0.5f + 3}, r - 5);
    c.Fill();
    c.Circle({knobX, h * 0.5f}, r - 6);
    c.SetLinearGradient({0, 12}, {0, h - 12}, {{0, Color::White()}, {1, pal::kSteel}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    return c.ToSprite(on ? "switch-on" : "switch-off", kCanvasUnitsPerWorldUnit);
}

eng::Sprite KeyCap(bool listening) {
    constexpr float w = kKeyCapSize.w, h = kKeyCapSize.h;
    CairoCanvas c(kKeyCapSize.w, kKeyCapSize.h);
    c.SetColor(Color{0, 0, 0, 0.4f});
    c.RoundedRect(4, 8, w - 8, h - 10, 14);
    c.Fill();
    // The cap ends at 46 and the shadow under it at 52, so 6 units of shadow show below the key.
    // Both states share this geometry, so swapping the sprites does not shift the key.
    c.RoundedRect(4, 4, w - 8, h - 12, 14);
    if (listening)
        c.SetLinearGradient({0, 4}, {0, h - 8},
                            {{0, Color::Rgb(0x8a6a3a)}, {1, Color::Rgb(0x4a3420)}});
    else
        c.SetLinearGradient({0, 4}, {0, h - 8}, {{0, kStoneTop}, {1, kStoneBottom}});
    c.FillPreserve();
    c.SetColor(listening ? kGlow : pal::kGoldDark);
    c.Stroke(listening ? 5 : 3);
    c.SetColor(Color{1, 1, 1, listening ? 0.3f : 0.16f});
    c.RoundedRect(12, 8, w - 24, (h - 12) * 0.4f, 8);
    c.Fill();
    return c.ToSprite(listening ? "key-cap-listening" : "key-cap", kCanvasUnitsPerWorldUnit);
}

Color Darker(Color c) {
    // Alpha is kept, so the lower end of a button's gradient gets darker without turning
    // see-through.
    return Color{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
}

// A round face button with its letter.
void FaceButton(CairoCanvas& c, Vec2 at, float r, Color color, const char* letter) {
    c.Circle(at, r);
    c.SetLinearGradient({0, at.y - r}, {0, at.y + r}, {{0, color}, {1, Darker(color)}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    // The letter's size, baseline and width all follow the radius, so one routine serves the pad's
    // buttons at 14 and the glyphs at 19; only the outline stays 3 wide.
    TextPath(c, letter, kLabelFace, r * 1.25f, at.x, at.y + r * 0.45f, r * 1.4f);
    c.SetColor(Color::White());
    c.Fill();
}

// A rounded key with a short word: a shoulder, or Back and Start.
void WordKey(CairoCanvas& c, float x, float y, float w, float h, const char* word, float size) {
    c.RoundedRect(x, y, w, h, h * 0.45f);
    c.SetLinearGradient({0, y}, {0, y + h}, {{0, pal::kStoneLight}, {1, pal::kStoneDark}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(3);
    // An empty word leaves a bare key, which is how the pad shows its small Back and Start.
    if (!*word)
        return;
    // The baseline lies 0.36 of the letter size below the middle, 7.2 units at size 20, which
    // centres capitals by eye.
    TextPath(c, word, kLabelFace, size, x + w * 0.5f, y + h * 0.5f + size * 0.36f, w - 10);
    c.SetColor(Color::White());
    c.Fill();
}

void DpadCross(CairoCanvas& c, Vec2 at, float arm, float thick) {
    c.RoundedRect(at.x - arm, at.y - thick * 0.5f, 2 * arm, thick, 4);
    c.RoundedRect(at.x - thick * 0.5f, at.y - arm, thick, 2 * arm, 4);
    // Both bars are in one path, and the ink is stroked before the fill. The fill then hides the
    // edges that cross in the middle and the inner half of the stroke, leaving one cross with 3
    // units of ink around it; filling first would leave those lines visible.
    c.SetColor(pal::kInk);
    c.StrokePreserve(6);
    c.SetColor(pal::kStoneDark);
    c.Fill();
    c.SetColor(pal::kStoneLight);
    for (float d : {-1.0f, 1.0f}) {
        // Arrowheads near the ends of the arms, d choosing the side: with an arm of 28 the tip is
        // 24 from the centre and the base 16.
        c.Polygon({{at.x + d * (arm - 4), at.y},
                   {at.x + d * (arm - 12), at.y - 5},
                   {at.x + d * (arm - 12), at.y + 5}});
        c.Fill();
        c.Polygon({{at.x, at.y + d * (arm - 4)},
                   {at.x - 5, at.y + d * (arm - 12)},
                   {at.x + 5, at.y + d * (arm - 12)}});
        c.Fill();
    }
}

void Stick(CairoCanvas& c, Vec2 at) {
    c.Circle(at, 21);
    c.SetColor(pal::kInk);
    c.Fill();
    c.Circle(at, 16);
    c.SetLinearGradient({0, at.y - 16}, {0, at.y + 16},
                        {{0, pal::kStoneLight}, {1, pal::kStoneEdge}});
    c.Fill();
}

// The pad from above, in the game's stone and gold: shoulders, the d-pad, Back and Start, the
// face buttons and the two sticks where a common pad has them.
eng::Sprite Gamepad() {
    CairoCanvas c(kGamepadSize.w, kGamepadSize.h);
    // The shoulders come before the body, which then covers their lower edges so that they seem to
    // sit behind it.
    WordKey(c, 52, 18, 86, 30, "LB", 20);
    WordKey(c, 192, 18, 86, 30, "RB", 20);
    // The outline is symmetric about x = 165, half the canvas width: mirrored points add up to 330
    // across, as 78 and 252 do. The d-pad, sticks and middle keys pair up the same way, so move
    // both halves together.
    c.MoveTo({78, 52});
    c.CurveTo({120, 38}, {210, 38}, {252, 52});
    c.CurveTo({306, 66}, {328, 196}, {292, 214});
    c.CurveTo({262, 228}, {232, 196}, {216, 170});
    c.LineTo({114, 170});
    c.CurveTo({98, 196}, {68, 228}, {38, 214});
    c.CurveTo({2, 196}, {24, 66}, {78, 52});
    c.ClosePath();
    c.SetLinearGradient({0, 40}, {0, 220}, {{0, kStoneTop}, {1, kStoneBottom}});
    c.FillPreserve();
    c.SetColor(pal::kGoldDark);
    // The path is kept for a thinner ink line on top, which leaves 2.5 units of gold on either
    // side of it.
    c.StrokePreserve(8);
    c.SetColor(pal::kInk);
    c.Stroke(3);
    DpadCross(c, {90, 104}, 28, 18);
    WordKey(c, 134, 78, 28, 16, "", 10);
    WordKey(c, 168, 78, 28, 16, "", 10);
    for (const FaceButtonLook& face : kFaceButtons)
        FaceButton(c, face.onPad, 14, face.color, face.letter);
    Stick(c, {128, 150});
    Stick(c, {202, 150});
    return c.ToSprite("gamepad", kCanvasUnitsPerWorldUnit);
}

eng::Sprite PadGlyph(const char* name, PadButton button) {
    constexpr float w = kPadGlyphSize.w, h = kPadGlyphSize.h;
    CairoCanvas c(kPadGlyphSize.w, kPadGlyphSize.h);
    const Vec2 center{w * 0.5f, h * 0.5f};
    for (const FaceButtonLook& face : kFaceButtons)
        if (face.button == button) {
            FaceButton(c, center, 19, face.color, face.letter);
            return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
        }
    for (const WordButtonLook& word : kWordButtons)
        if (word.button == button) {
            WordKey(c, word.across, word.down, w - 2 * word.across, h - 2 * word.down, word.word,
                    word.size);
            return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
        }
    // Whatever is in neither table ends up here, so a button added to PadButton without a table
    // entry would also get the cross. An arm of 19 plus 3 of ink makes 22, exactly half the
    // glyph's height.
    DpadCross(c, center, 19, 13);  // any of its four directions
    return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
}

SettingsSprites DrawSettingsArt() {
    SettingsSprites s;
    s.settingsButton =
        RoundButton("settings-button", kSettingsButtonSize.w, kStoneTop, kStoneBottom, GearIcon);
    s.enterFullScreen = RoundButton("enter-full-screen", kFullScreenToggleSize.w, kStoneTop,
                                    kStoneBottom, [](CairoCanvas& c) { CornersIcon(c, true); });
    s.leaveFullScreen = RoundButton("leave-full-screen", kFullScreenToggleSize.w, kStoneTop,
                                    kStoneBottom, [](CairoCanvas& c) { CornersIcon(c, false); });
    s.switchOff = Switch(false);
    s.switchOn = Switch(true);
    s.panel = Panel("settings-panel", kSettingsPanelSize);
    s.keyRow = Pill("key-row", kKeyRowSize.w, kKeyRowSize.h, 0.45f);
    s.keyCap = KeyCap(false);
    s.keyCapListening = KeyCap(true);
    s.resetPlate =
        Plate("reset-plate", kResetPlateSize.w, kResetPlateSize.h, kExitTop, kExitBottom);
    s.gamepad = Gamepad();
    // The enum value doubles as the array index, which relies on the buttons being numbered from 0
    // without gaps up to kPadButtonCount.
    for (int i = 0; i < eng::kPadButtonCount; ++i) {
        const auto button = static_cast<PadButton>(i);
        s.padGlyphs[static_cast<size_t>(i)] =
            PadGlyph((std::string("pad-glyph-") + eng::PadButtonWord(button)).c_str(), button);
    }
    return s;
}

class SettingsArtCache final : public eng::Service {
  public:
    // The initializer does the drawing, so constructing the service costs the whole set at once,
    // whichever sprite was wanted.
    SettingsSprites sprites = DrawSettingsArt();
};

}  // namespace

const SettingsSprites& SettingsArt(eng::Services& services) {
    // The reference points into the service, so it is good only as long as the services keep that
    // object.
    return services.GetOrProvide<SettingsArtCache>().sprites;
}

}  // namespace game::art
