#include "game/art/GhostArt.h"

#include "engine/render/CairoCanvas.h"
#include "game/art/Palette.h"
#include "game/art/WorldArtParts.h"

namespace game::art {

using eng::Color;
using parts::Alpha;

namespace {
// The spirit's pale blues, and the glow of its eyes.
constexpr Color kSpirit = Color::Rgb(0xbfeaff);
constexpr Color kSpiritDeep = Color::Rgb(0x5fa8d8);
constexpr Color kEyes = Color::Rgb(0xfff6c8);
}  // namespace

// The archer's hooded outline, pale and glowing, with its bow over the shoulder; below the waist
// it thins into three wisps, as a ghost's does.
eng::Sprite GhostSprite() {
    const int w = parts::DetailPixels(kGhostSize.x), h = parts::DetailPixels(kGhostSize.y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    eng::CairoCanvas c(w, h);
    const float cx = fw * 0.5f;
    // The glow around it, so it reads against the dark hills.
    c.SetRadialGradient({cx, fh * 0.42f}, fw * 0.55f,
                        {{0, Alpha(kSpirit, 0.35f)}, {1, Alpha(kSpirit, 0)}});
    c.Paint();
    // Hood and cloak in one outline, narrowing into the wisps.
    c.MoveTo({cx, fh * 0.06f});
    c.CurveTo({cx + fw * 0.26f, fh * 0.07f}, {cx + fw * 0.3f, fh * 0.26f},
              {cx + fw * 0.24f, fh * 0.34f});
    c.CurveTo({cx + fw * 0.36f, fh * 0.5f}, {cx + fw * 0.3f, fh * 0.66f},
              {cx + fw * 0.22f, fh * 0.74f});
    c.CurveTo({cx + fw * 0.2f, fh * 0.86f}, {cx + fw * 0.3f, fh * 0.92f},
              {cx + fw * 0.24f, fh * 0.98f});
    c.CurveTo({cx + fw * 0.12f, fh * 0.9f}, {cx + fw * 0.08f, fh * 0.84f},
              {cx + fw * 0.04f, fh * 0.8f});
    c.CurveTo({cx, fh * 0.9f}, {cx + fw * 0.02f, fh * 0.95f}, {cx - fw * 0.04f, fh * 0.99f});
    c.CurveTo({cx - fw * 0.1f, fh * 0.9f}, {cx - fw * 0.12f, fh * 0.84f},
              {cx - fw * 0.12f, fh * 0.8f});
    c.CurveTo({cx - fw * 0.2f, fh * 0.9f}, {cx - fw * 0.26f, fh * 0.93f},
              {cx - fw * 0.32f, fh * 0.96f});
    c.CurveTo({cx - fw * 0.26f, fh * 0.84f}, {cx - fw * 0.24f, fh * 0.76f},
              {cx - fw * 0.22f, fh * 0.72f});
    c.CurveTo({cx - fw * 0.32f, fh * 0.6f}, {cx - fw * 0.34f, fh * 0.46f},
              {cx - fw * 0.24f, fh * 0.34f});
    c.CurveTo({cx - fw * 0.3f, fh * 0.24f}, {cx - fw * 0.24f, fh * 0.07f}, {cx, fh * 0.06f});
    c.ClosePath();
    c.SetLinearGradient({cx, fh * 0.05f}, {cx, fh},
                        {{0, Alpha(Color::White(), 0.9f)},
                         {0.55f, Alpha(kSpirit, 0.75f)},
                         {1, Alpha(kSpiritDeep, 0)}});
    c.FillPreserve();
    c.SetColor(Alpha(kSpiritDeep, 0.8f));
    c.Stroke(fw * 0.025f);
    // The hood's opening and the eyes that glow in it.
    c.Ellipse({cx + fw * 0.04f, fh * 0.2f}, fw * 0.13f, fh * 0.075f);
    c.SetColor(Alpha(palette::kInk, 0.55f));
    c.Fill();
    for (const float dx : {-0.02f, 0.1f}) {
        c.Circle({cx + fw * dx, fh * 0.2f}, fw * 0.028f);
        c.SetColor(kEyes);
        c.Fill();
    }
    // The bow across the back, as the archer carries it.
    c.MoveTo({cx - fw * 0.2f, fh * 0.28f});
    c.CurveTo({cx - fw * 0.42f, fh * 0.4f}, {cx - fw * 0.4f, fh * 0.56f},
              {cx - fw * 0.16f, fh * 0.62f});
    c.SetColor(Alpha(kSpiritDeep, 0.9f));
    c.Stroke(fw * 0.035f);
    c.MoveTo({cx - fw * 0.2f, fh * 0.28f});
    c.LineTo({cx - fw * 0.16f, fh * 0.62f});
    c.SetColor(Alpha(Color::White(), 0.7f));
    c.Stroke(fw * 0.01f);
    return c.ToSprite("ghost", parts::kDetailPpu);
}

// A pale rope of light from the bottom of the view up to a pennant under the ceiling, the pennant
// marked with a star: where the best run ended.
eng::Sprite GhostMarkerSprite() {
    const int w = parts::DetailPixels(kGhostMarkerSize.x),
              h = parts::DetailPixels(kGhostMarkerSize.y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    eng::CairoCanvas c(w, h);
    const float pole = fw * kGhostMarkerPole;
    // The pennant hangs under the ceiling, which hides the view's top fifth.
    const float top = fh * 0.24f, bottom = fh * 0.3f;
    // The beam, brightest near the pennant and fading towards the bottom.
    c.RoundedRect(pole - fw * 0.03f, top, fw * 0.06f, fh - top, fw * 0.03f);
    c.SetLinearGradient({0, top}, {0, fh},
                        {{0, Alpha(Color::White(), 0.95f)},
                         {0.5f, Alpha(kSpirit, 0.6f)},
                         {1, Alpha(kSpirit, 0.05f)}});
    c.Fill();
    c.RoundedRect(pole - fw * 0.1f, top, fw * 0.2f, fh - top, fw * 0.1f);
    c.SetLinearGradient({0, top}, {0, fh}, {{0, Alpha(kSpirit, 0.3f)}, {1, Alpha(kSpirit, 0)}});
    c.Fill();
    // The pennant, swallow-tailed, in the spirit's colours.
    c.Polygon({{pole, top},
               {fw * 0.96f, top + (bottom - top) * 0.1f},
               {fw * 0.78f, (top + bottom) * 0.5f},
               {fw * 0.96f, bottom - (bottom - top) * 0.1f},
               {pole, bottom}});
    c.SetLinearGradient({pole, top}, {fw, bottom},
                        {{0, Alpha(kSpirit, 0.95f)}, {1, Alpha(kSpiritDeep, 0.8f)}});
    c.FillPreserve();
    c.SetColor(Alpha(Color::White(), 0.9f));
    c.Stroke(fw * 0.03f);
    // A four-pointed star on it.
    const eng::Vec2 star{fw * 0.5f, (top + bottom) * 0.5f};
    const float r = (bottom - top) * 0.32f, k = r * 0.3f;
    c.Polygon({{star.x, star.y - r},
               {star.x + k, star.y - k},
               {star.x + r, star.y},
               {star.x + k, star.y + k},
               {star.x, star.y + r},
               {star.x - k, star.y + k},
               {star.x - r, star.y},
               {star.x - k, star.y - k}});
    c.SetColor(palette::kGoldLight);
    c.Fill();
    // The finial.
    c.Circle({pole, top}, fw * 0.06f);
    c.SetColor(palette::kGoldLight);
    c.Fill();
    return c.ToSprite("ghost-marker", parts::kDetailPpu, {kGhostMarkerPole, 0});
}

}  // namespace game::art
