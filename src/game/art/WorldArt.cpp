/*
 * Paints the world's scenery and hazards as sprites: ceiling tiles of stone or wood, a spiked
 * trap, a spider and its thread, the night sky and the hills. Each public sprite function sizes a
 * new canvas from world units times pixels per unit, paints from back to front with y growing
 * downwards, and hands the canvas over as a sprite whose scale undoes that multiplication. The
 * helpers share no state but the canvas they are given, so the order of calls inside a picture
 * decides what covers what. Irregularities come from a fixed hash of small integers, so the same
 * arguments give the same picture each time.
 */
#include "game/art/WorldArt.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "engine/render/CairoCanvas.h"
#include "game/art/Palette.h"
#include "game/art/WorldArtParts.h"

namespace game::art {

// Sets the line style straight on the cairo context, where it stays in force for later strokes.
// One call after the canvas is made is therefore enough, as long as it comes before the first
// stroke that needs it.
void parts::RoundCaps(eng::CairoCanvas& c) {
    cairo_set_line_cap(c.context(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.context(), CAIRO_LINE_JOIN_ROUND);
}

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;

namespace {

// Pixels per world unit of the small pieces; the sky and hills are large and soft, so coarser.
using parts::kDetailPpu;
using parts::RoundCaps;
// At this scale the 24 by 10.4 unit sky becomes 1536 by 665 pixels, the fraction of the last row
// being cut off.
constexpr float kBackdropPpu = 64;
// Room below a tile set's underside for stalactites, ragged planks and dangling roots.
constexpr float kTileDecorationDepth = 0.4f;

// Visible to the pictures below alone; stone, steel, gold, ink and night colours come from the
// shared palette.
constexpr Color kWoodLight = Color::Rgb(0x9b6b40);
constexpr Color kWoodDark = Color::Rgb(0x5a3a22);
constexpr Color kWoodEdge = Color::Rgb(0x2a1a10);
constexpr Color kIron = Color::Rgb(0x6a7180);
constexpr Color kIronDark = Color::Rgb(0x343945);
constexpr Color kMoss = Color::Rgb(0x4f7d34);
constexpr Color kMossLight = Color::Rgb(0x86b552);
constexpr Color kSpiderLight = Color::Rgb(0x4a3560);
constexpr Color kSpiderDark = Color::Rgb(0x140e1c);
constexpr Color kSpiderMark = Color::Rgb(0xc0283a);
constexpr Color kSpiderEye = Color::Rgb(0xff4a4a);
constexpr Color kSilk = Color::Rgb(0xe4eaf4);

// A fixed pseudo-random value in [0, 1) for a pair of integers: the art never changes.
float Hash(int a, int b) {
    // The casts come before the multiplications so that the arithmetic is unsigned and wraps; the
    // same products in int could overflow, which is undefined.
    unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only the low 16 bits are kept, so the largest result is 65535 / 65536 and 1 is never
    // reached. Callers rely on that to stay inside their ranges.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

// Moves a colour towards white for a positive amount and towards black for a negative one, leaving
// alpha alone. A channel of 0.4 becomes 0.55 with 0.25 and 0.3 with -0.25. Amounts from -1 to 1
// keep channels within 0 to 1.
Color Shade(Color c, float by) {
    auto f = [by](float v) { return v + (by > 0 ? (1 - v) * by : v * by); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// The outline of a block hanging from the canvas top, its lower corners rounded.
void HangingBlockPath(CairoCanvas& c, float left, float right, float bottom, float radius) {
    // Only builds the path; the caller fills, clips or strokes it. Both control points of a
    // corner's curve sit on the corner itself, which makes it tighter than a circle's arc: with a
    // radius of 16 the middle of the curve lies just 2 pixels in from each side.
    c.MoveTo({left, 0});
    c.LineTo({right, 0});
    c.LineTo({right, bottom - radius});
    c.CurveTo({right, bottom}, {right, bottom}, {right - radius, bottom});
    c.LineTo({left + radius, bottom});
    c.CurveTo({left, bottom}, {left, bottom}, {left, bottom - radius});
    c.ClosePath();
}

// Rock far above the view is in shadow: darken towards the canvas top.
void DepthShadow(CairoCanvas& c, float width, float origin) {
    // The black fades from 60 percent at the canvas top to nothing at the origin row, so whatever
    // lies below the origin keeps its colours. Details meant to stay bright above that row have to
    // be painted after this call.
    c.SetLinearGradient({0, 0}, {0, origin}, {{0, Color{0, 0, 0, 0.6f}}, {1, Color{0, 0, 0, 0}}});
    c.MoveTo({0, 0});
    c.LineTo({width, 0});
    c.LineTo({width, origin});
    c.LineTo({0, origin});
    c.ClosePath();
    c.Fill();
}

// Hangs a tapering spike whose tip lies `length` pixels below `top`. Its root starts 4 pixels
// higher, inside the block, so that no gap shows at the underside. Lengths must fit in the room
// that kTileDecorationDepth leaves below the tile, or the canvas edge cuts the tip off; the
// longest one used takes 0.26 of those 0.4 units.
void Stalactite(CairoCanvas& c, float x, float top, float width, float length) {
    c.SetLinearGradient({x - width / 2, 0}, {x + width / 2, 0},
                        {{0, pal::kStoneLight}, {1, pal::kStoneDark}});
    c.MoveTo({x - width / 2, top - 4});
    c.CurveTo({x - width / 4, top + length * 0.5f}, {x - 2, top + length * 0.8f},
              {x, top + length});
    c.CurveTo({x + 2, top + length * 0.8f}, {x + width / 4, top + length * 0.5f},
              {x + width / 2, top - 4});
    c.ClosePath();
    c.FillPreserve();
    c.SetColor(pal::kStoneEdge);
    c.Stroke(2.5f);
}

// Lays an uneven moss fringe over the underside, then four hanging strands and a scatter of light
// dots. The second argument of Hash works as a slot number: the fringe uses 0 to 6, strand
// positions 10 to 13, strand lengths 20 to 23 and the dots 30 and 40 upwards. Give a new detail
// its own slots, or it will vary in step with an existing one.
void MossDrips(CairoCanvas& c, float width, float bottom, int seed) {
    c.SetColor(kMoss);
    c.MoveTo({0, bottom - 14});
    for (int i = 0; i <= 6; ++i) {
        const float x = width * static_cast<float>(i) / 6;
        // The fringe's lower edge wanders between 10 and 2 pixels above the underside, so the moss
        // never quite hides the block's edge; only the strands pass it.
        c.LineTo({x, bottom - 10 + 8 * Hash(seed, i)});
    }
    c.LineTo({width, bottom - 20});
    c.LineTo({0, bottom - 20});
    c.ClosePath();
    c.Fill();
    for (int i = 0; i < 4; ++i) {
        const float x = width * (0.15f + 0.23f * static_cast<float>(i)) + 6 * Hash(seed, 10 + i);
        // A strand is 10 to 36 pixels long and starts 10 above the underside, so the shortest ends
        // level with it and the longest hangs about 26 pixels below.
        const float len = 10 + 26 * Hash(seed, 20 + i);
        c.SetColor(kMoss);
        c.RoundedRect(x - 3.5f, bottom - 10, 7, len, 3.5f);
        c.Fill();
        c.SetColor(kMossLight);
        c.Circle({x, bottom - 6 + len}, 3);
        c.Fill();
    }
    c.SetColor(Color{kMossLight.r, kMossLight.g, kMossLight.b, 0.7f});
    for (int i = 0; i < 7; ++i) {
        c.Circle({width * Hash(seed, 30 + i), bottom - 15 + 6 * Hash(seed, 40 + i)}, 2.2f);
        c.Fill();
    }
}

// Paints one stone block in layers: mortar, bricks, crack, shadow, then rim, outline and hanging
// details. Variant 0 gets the crack, 1 the stalactites and 2 the moss; any other number gives a
// plain block. `origin` and `bottom` are canvas rows, the first being where the shadow ends and
// the second the underside.
void StoneTile(CairoCanvas& c, float width, float origin, float bottom, int variant, int seed) {
    cairo_t* cr = c.context();
    // Mortar behind the bricks, then the bricks clipped to the block.
    HangingBlockPath(c, 0, width, bottom, 16);
    c.SetColor(pal::kStoneEdge);
    c.FillPreserve();
    // Clipping uses up the current path, which is why the mortar fill above has to preserve it.
    // Until the reset below, bricks that overrun the block's sides or rounded corners are cut to
    // its shape.
    cairo_clip(cr);
    constexpr float kRow = 0.3f * kDetailPpu;
    int row = 0;
    // Rows are stacked from the underside upwards, so the lowest row is whole and any row that has
    // to be cut falls at the canvas top, in the deepest shadow.
    for (float y = bottom; y > -kRow; y -= kRow, ++row) {
        const float shift = (row % 2 == 0) ? 0 : -width / 2;
        for (int col = 0; col < 3; ++col) {
            const float x = shift + static_cast<float>(col) * width / 2;
            // Each brick is lightened or darkened by at most 0.08, and both ends of its gradient
            // get the same shift, so the shading from top to bottom survives.
            const float tint = 0.16f * (Hash(seed + row, col) - 0.5f);
            const Color light = Shade(pal::kStoneLight, tint);
            const Color dark = Shade(pal::kStoneDark, tint);
            c.SetLinearGradient({0, y - kRow}, {0, y}, {{0, light}, {1, dark}});
            // The inset of 2.5 pixels on every side leaves 5 pixels of mortar showing between two
            // bricks.
            c.RoundedRect(x + 2.5f, y - kRow + 2.5f, width / 2 - 5, kRow - 5, 6);
            c.Fill();
            c.SetColor(Color{1, 1, 1, 0.16f});
            c.RoundedRect(x + 6, y - kRow + 4, width / 2 - 12, 3, 1.5f);
            c.Fill();
        }
    }
    if (variant == 0) {
        // A crack across the lowest bricks.
        c.SetColor(Color{0.05f, 0.04f, 0.08f, 0.75f});
        c.MoveTo({width * 0.62f, bottom - kRow * 1.8f});
        c.LineTo({width * 0.55f, bottom - kRow * 1.25f});
        c.LineTo({width * 0.66f, bottom - kRow * 0.8f});
        c.LineTo({width * 0.58f, bottom - 4});
        c.Stroke(2);
    }
    DepthShadow(c, width, origin);
    // What follows has to reach below the block: the outline straddles the lower edge, and
    // stalactites and moss hang under it. With the clip still set they would be cut off.
    cairo_reset_clip(cr);
    // A lit rim along the underside, where the swinging player sees it.
    c.SetColor(Color{1, 1, 1, 0.22f});
    c.MoveTo({14, bottom - 2});
    c.LineTo({width - 14, bottom - 2});
    c.Stroke(2);
    // The sides are drawn in by 1.5 pixels, half the outline's width, so the full 3 pixels fit on
    // the canvas there.
    HangingBlockPath(c, 1.5f, width - 1.5f, bottom, 16);
    c.SetColor(pal::kStoneEdge);
    c.Stroke(3);
    if (variant == 1) {
        Stalactite(c, width * 0.3f, bottom, 22, 0.26f * kDetailPpu);
        Stalactite(c, width * 0.72f, bottom, 16, 0.17f * kDetailPpu);
    } else if (variant == 2) {
        MossDrips(c, width, bottom, seed);
    }
}

// Paints three upright planks, shades them, then adds what the variant asks for: 3 a cross beam, 4
// iron bands, anything else roots and moss. These additions come after the shadow and so are not
// darkened by it. As in the moss, the second argument of Hash separates the random choices, here
// in groups starting at 0, 5, 9, 13, 17 and 21.
void WoodTile(CairoCanvas& c, float width, float origin, float bottom, int variant, int seed) {
    constexpr int kPlanks = 3;
    const float plank = width / kPlanks;
    RoundCaps(c);
    for (int i = 0; i < kPlanks; ++i) {
        const float x = static_cast<float>(i) * plank;
        // The middle plank ends exactly at the underside (the anchor); the others are ragged.
        const float end = i == 1 ? bottom : bottom - 3 - 9 * Hash(seed, i);
        // The cut end tilts by up to 3 pixels either way around its centre, so the middle plank
        // still meets the underside halfway across. The outer planks end at least 3 pixels higher,
        // which keeps their lower corners from passing the underside.
        const float slant = 6 * (Hash(seed, 5 + i) - 0.5f);
        const float tint = 0.14f * (Hash(seed, 9 + i) - 0.5f);
        c.SetLinearGradient({x, 0}, {x + plank, 0},
                            {{0, Shade(kWoodLight, tint)}, {1, Shade(kWoodDark, tint)}});
        c.MoveTo({x + 1, 0});
        c.LineTo({x + plank - 1, 0});
        c.LineTo({x + plank - 1, end + slant});
        c.LineTo({x + 1, end - slant});
        c.ClosePath();
        c.FillPreserve();
        c.SetColor(kWoodEdge);
        c.Stroke(2.5f);
        // Grain and a knot.
        c.SetColor(Color{kWoodEdge.r, kWoodEdge.g, kWoodEdge.b, 0.45f});
        for (int g = 0; g < 3; ++g) {
            const float gx = x + plank * (0.25f + 0.25f * static_cast<float>(g));
            c.MoveTo({gx, 4});
            c.CurveTo({gx + 4, end * 0.35f}, {gx - 4, end * 0.7f}, {gx + 1, end - 8});
            c.Stroke(1.2f);
        }
        // Puts the knot between 20 and 70 percent of the way from the origin to the underside,
        // clear of the shadow above. It is stroked in the translucent colour already set for the
        // grain.
        const float ky = origin + (bottom - origin) * (0.2f + 0.5f * Hash(seed, 13 + i));
        c.Ellipse({x + plank * (0.35f + 0.3f * Hash(seed, 17 + i)), ky}, 4, 6.5f);
        c.Stroke(1.5f);
        // Nails.
        c.SetColor(kIronDark);
        c.Circle({x + plank / 2, end - 10}, 2.6f);
        c.Fill();
    }
    DepthShadow(c, width, origin);
    if (variant == 3) {
        // A cross beam holding the planks together.
        const float y = bottom - 0.2f * kDetailPpu;
        c.SetLinearGradient({0, y - 9}, {0, y + 9}, {{0, kWoodLight}, {1, kWoodDark}});
        // The beam overruns both sides by 2 pixels, which pushes the outline of its ends off the
        // canvas, so it seems to run on past the tile.
        c.RoundedRect(-2, y - 9, width + 4, 18, 4);
        c.FillPreserve();
        c.SetColor(kWoodEdge);
        c.Stroke(2.5f);
    } else if (variant == 4) {
        // Two iron bands with rivets.
        for (float y : {bottom - 0.14f * kDetailPpu, origin - 0.18f * kDetailPpu}) {
            c.SetLinearGradient({0, y - 6}, {0, y + 6}, {{0, kIron}, {1, kIronDark}});
            c.MoveTo({0, y - 6});
            c.LineTo({width, y - 6});
            c.LineTo({width, y + 6});
            c.LineTo({0, y + 6});
            c.ClosePath();
            c.Fill();
            for (int r = 0; r < 4; ++r) {
                c.SetColor(pal::kSteel);
                // Rivets sit at 0.14, 0.38, 0.62 and 0.86 of the width, evenly spaced and mirrored
                // about the middle.
                c.Circle({width * (0.14f + 0.24f * static_cast<float>(r)), y}, 2.4f);
                c.Fill();
            }
        }
    } else {
        // Roots dangling from between the planks.
        for (int r = 0; r < 3; ++r) {
            const float x = plank * (0.6f + 0.9f * static_cast<float>(r));
            // Between 0.12 and 0.34 units, so the longest root still ends inside the 0.4 units of
            // canvas kept below the underside.
            const float len = (0.12f + 0.22f * Hash(seed, 21 + r)) * kDetailPpu;
            c.SetColor(kWoodEdge);
            c.MoveTo({x, bottom - 8});
            c.CurveTo({x - 7, bottom + len * 0.4f}, {x + 7, bottom + len * 0.7f},
                      {x - 2, bottom + len});
            c.Stroke(3.5f);
            c.SetColor(kMoss);
            c.Ellipse({x - 2, bottom + len * 0.55f}, 4, 2.5f);
            c.Fill();
        }
    }
}

}  // namespace

// The enum's value is the index into kSizeNames, and the name found there picks the tile set. The
// enum and that list must therefore keep the same order. The depth is in world units.
float TileDepth(TileSize size) {
    return TileSets::Game().Of(TileSets::kSizeNames[static_cast<int>(size)]).depth;
}

// Draws one tile of the given size and variant. The canvas holds three bands from top to bottom:
// the part above the origin, the tile's depth, and the room for decorations, which the depth does
// not include.
eng::Sprite TileSetSprite(TileSize size, int variant) {
    const float depth = TileDepth(size);
    const int width = static_cast<int>(std::lround(kTileWidth * kDetailPpu));
    const float origin = kTileTop * kDetailPpu;
    const float bottom = (kTileTop + depth) * kDetailPpu;
    const int height =
        static_cast<int>(std::lround((kTileTop + depth + kTileDecorationDepth) * kDetailPpu));
    CairoCanvas c(width, height);
    // Gives each of the three sizes a different seed for variants 0 to 4, so no two of those tiles
    // share their random details. Size 1 with variant 2, for instance, gets 17 + 10 + 3 = 30.
    const int seed = static_cast<int>(size) * 17 + variant * 5 + 3;
    // The tile set's look picks the material, while the variant number picks the details inside
    // it. A look changed here without regard to the number would give stone variants above 2 no
    // details, and wooden ones below 3 roots.
    if (TileSets::Game().looks.at(static_cast<size_t>(variant)) == TileSets::Look::Stone)
        StoneTile(c, static_cast<float>(width), origin, bottom, variant, seed);
    else
        WoodTile(c, static_cast<float>(width), origin, bottom, variant, seed);
    // Used for the sprite's name only, not for the depth lookup, but indexed by the same enum, so
    // a new size needs an entry here too.
    static const char* kSizeNames[] = {"medium", "small", "extra-small"};
    const std::string name = std::string("tileset-") + kSizeNames[static_cast<int>(size)] + "-" +
                             std::to_string(variant);
    // Exactly kTileWidth wide, so that neighbours 0.95 apart meet without a seam.
    const float ppu = static_cast<float>(width) / kTileWidth;
    // The pivot's height is counted from the bottom, hence the subtraction: with the origin at row
    // 100 of 400 it is 0.75. It lies kTileTop units below the canvas top whatever the depth, so
    // tiles of different sizes line up at their origin.
    return c.ToSprite(name, ppu, {0.5f, (static_cast<float>(height) - origin) / height});
}

// Works out the trap's geometry in pixels without drawing, and TrapSprite paints exactly these
// numbers. The spikes share the box given by kTrapSpikesSize: equal widths side by side, the
// middle one using its full height and the others 82 percent.
TrapLayout TrapPictureLayout() {
    constexpr float kW = 0.8f, kH = 0.58f;
    TrapLayout t{};
    t.pixelsPerUnit = kDetailPpu;
    t.width = static_cast<int>(kW * kDetailPpu);
    t.height = static_cast<int>(kH * kDetailPpu);
    // kTrapSpikesTop is measured upwards from the pivot on the top edge and canvas rows downwards,
    // hence the sign change. It has to be negative for the plate to have any height.
    t.plate = -kTrapSpikesTop * kDetailPpu;
    const float length = kTrapSpikesSize.y * kDetailPpu;
    const float width = kTrapSpikesSize.x * kDetailPpu / static_cast<float>(t.spikes.size());
    // Half of the width left over goes on either side, which centres the spikes under the plate.
    const float left = (static_cast<float>(t.width) - kTrapSpikesSize.x * kDetailPpu) / 2;
    for (size_t i = 0; i < t.spikes.size(); ++i) {
        // The middle spike reaches furthest.
        const float reach = i == 1 ? 1.0f : 0.82f;
        t.spikes[i] = {left + width * static_cast<float>(i), width, t.plate + length * reach};
    }
    return t;
}

// Paints the spikes first and the plate over their roots. The pivot is the middle of the top edge,
// so the trap hangs down from its position.
eng::Sprite TrapSprite() {
    const TrapLayout t = TrapPictureLayout();
    CairoCanvas c(t.width, t.height);
    RoundCaps(c);
    const float plate = t.plate;
    const float fw = static_cast<float>(t.width);
    // Three spikes, steel lit from the left, dark-edged.
    for (const TrapSpike& spike : t.spikes) {
        const float x = spike.left, spikeWidth = spike.width, tip = spike.tip;
        c.SetLinearGradient({x, 0}, {x + spikeWidth, 0},
                            {{0, pal::kSteel}, {0.55f, kIron}, {1, kIronDark}});
        c.Polygon({{x + 1, plate - 2}, {x + spikeWidth - 1, plate - 2}, {x + spikeWidth / 2, tip}});
        c.FillPreserve();
        c.SetColor(pal::kInk);
        c.Stroke(2);
        c.SetColor(Color{1, 1, 1, 0.6f});
        // The glint starts 3 pixels below the plate line because the plate, painted later with its
        // outline, covers the first 2.
        c.MoveTo({x + spikeWidth * 0.3f, plate + 3});
        c.LineTo({x + spikeWidth * 0.47f, tip - 8});
        c.Stroke(1.5f);
    }
    // The mounting plate with two bolts.
    c.SetLinearGradient({0, 0}, {0, plate}, {{0, kIron}, {1, kIronDark}});
    // With its top at row 1 and a height of `plate`, the lower edge falls at plate + 1, which
    // hides the flat roots of the spikes at plate - 2.
    c.RoundedRect(3, 1, fw - 6, plate, 4);
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(2);
    for (float x : {fw * 0.14f, fw * 0.86f}) {
        c.SetColor(pal::kSteel);
        c.Circle({x, plate / 2 + 1}, 3.5f);
        c.Fill();
        c.SetColor(kIronDark);
        c.MoveTo({x - 2.5f, plate / 2 + 1});
        c.LineTo({x + 2.5f, plate / 2 + 1});
        c.Stroke(1.2f);
    }
    return c.ToSprite("trap", t.pixelsPerUnit, {0.5f, 1.0f});
}

// Paints the legs first so that the body covers the hips, then abdomen, mark, head, eyes and
// fangs. Legs and details are placed by fixed pixel offsets, while the abdomen's radii follow
// kSpiderBodySize, so a change of scale or body size needs the offsets checked as well.
eng::Sprite SpiderSprite() {
    constexpr float kW = 0.9f, kH = 0.72f;
    const int w = static_cast<int>(kW * kDetailPpu), h = static_cast<int>(kH * kDetailPpu);
    CairoCanvas c(w, h);
    RoundCaps(c);
    const Vec2 centre{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    // Eight legs, knees up, feet splayed, drawn dark with a faint sheen.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 4; ++i) {
            const float fi = static_cast<float>(i);
            const float sx = static_cast<float>(side);
            // `side` mirrors the offsets and `i` moves down the body. From the centre, the top
            // right leg runs (8, -10), (26, -26), (44, -6) and the lowest one (8, 11), (35, 7),
            // (38, 30), so every knee is higher than its hip.
            const Vec2 hip{centre.x + sx * 8, centre.y - 10 + fi * 7};
            const Vec2 knee{centre.x + sx * (26 + fi * 3), centre.y - 26 + fi * 11};
            const Vec2 foot{centre.x + sx * (44 - fi * 2), centre.y - 6 + fi * 12};
            c.SetColor(kSpiderDark);
            c.MoveTo(hip);
            c.LineTo(knee);
            c.LineTo(foot);
            c.Stroke(4.5f);
            c.SetColor(Color{kSpiderLight.r, kSpiderLight.g, kSpiderLight.b, 0.8f});
            c.MoveTo(hip);
            c.LineTo(knee);
            c.Stroke(1.5f);
        }
    }
    // Abdomen above (it hangs by its spinnerets), head below.
    const float rx = kSpiderBodySize.x * kDetailPpu * 0.36f;
    const float ry = kSpiderBodySize.y * kDetailPpu * 0.36f;
    const Vec2 abdomen{centre.x, centre.y - 6};
    c.SetRadialGradient({abdomen.x - 5, abdomen.y - 6}, rx * 1.3f,
                        {{0, kSpiderLight}, {1, kSpiderDark}});
    c.Ellipse(abdomen, rx, ry);
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(2);
    c.SetColor(kSpiderMark);
    // The path passes through the centre twice, which turns one polygon into two triangles meeting
    // at their tips.
    c.Polygon({{abdomen.x - 6, abdomen.y - 8},
               {abdomen.x + 6, abdomen.y - 8},
               {abdomen.x, abdomen.y},
               {abdomen.x + 6, abdomen.y + 8},
               {abdomen.x - 6, abdomen.y + 8},
               {abdomen.x, abdomen.y}});
    c.Fill();
    // The head follows the abdomen's radius: its top lies 3 pixels above the abdomen's lower edge,
    // so the two overlap at any body size.
    const Vec2 head{centre.x, centre.y + ry + 2};
    c.SetRadialGradient({head.x - 3, head.y - 3}, 14, {{0, kSpiderLight}, {1, kSpiderDark}});
    c.Circle(head, 11);
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(2);
    for (int side : {-1, 1}) {
        const Vec2 eye{head.x + static_cast<float>(side) * 4.5f, head.y + 2};
        c.SetRadialGradient(eye, 7, {{0, Color{1, 0.3f, 0.3f, 0.55f}}, {1, Color::Clear()}});
        c.Circle(eye, 7);
        c.Fill();
        c.SetColor(kSpiderEye);
        c.Circle(eye, 2.6f);
        c.Fill();
    }
    c.SetColor(pal::kSteel);
    c.MoveTo({head.x - 3, head.y + 9});
    c.LineTo({head.x - 2, head.y + 14});
    c.MoveTo({head.x + 3, head.y + 9});
    c.LineTo({head.x + 2, head.y + 14});
    c.Stroke(1.6f);
    return c.ToSprite("spider", kDetailPpu);
}

// `length` is in world units and must round to at least one pixel, or the canvas has no rows. The
// thread is painted twice: a thin line that grows stronger towards the bottom, then a faint halo.
eng::Sprite SpiderThreadSprite(float length) {
    const int w = static_cast<int>(std::lround(kThreadWidth * kDetailPpu));
    const int h = static_cast<int>(std::lround(length * kDetailPpu));
    CairoCanvas c(w, h);
    const float mid = static_cast<float>(w) / 2;
    c.SetLinearGradient({0, 0}, {0, static_cast<float>(h)},
                        {{0, Color{kSilk.r, kSilk.g, kSilk.b, 0.35f}},
                         {1, Color{kSilk.r, kSilk.g, kSilk.b, 0.9f}}});
    c.MoveTo({mid, 0});
    c.LineTo({mid, static_cast<float>(h)});
    c.Stroke(1.8f);
    c.SetColor(Color{kSilk.r, kSilk.g, kSilk.b, 0.12f});
    c.MoveTo({mid, 0});
    c.LineTo({mid, static_cast<float>(h)});
    // A stroke as wide as the canvas, run down its middle, tints the whole picture.
    c.Stroke(static_cast<float>(w));
    return c.ToSprite("spider-thread", kDetailPpu);
}

// Paints the sky over the full canvas, then stars, clouds, the moon and the mountains, which hide
// any star behind them.
eng::Sprite SkySprite() {
    constexpr float kW = 24, kH = 10.4f;
    const int w = static_cast<int>(kW * kBackdropPpu), h = static_cast<int>(kH * kBackdropPpu);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    CairoCanvas c(w, h);
    c.SetLinearGradient({0, 0}, {0, fh}, {{0, pal::kNightTop}, {1, pal::kNightBottom}});
    c.Paint();
    for (int i = 0; i < 220; ++i) {
        // Each star takes its own values from slots 1 to 4: position, radius from 0.6 to 2 pixels,
        // and opacity from 0.25 to 0.8. Stars stay in the upper 60 percent of the picture.
        const float x = fw * Hash(i, 1);
        const float y = fh * 0.6f * Hash(i, 2);
        const float r = 0.6f + 1.4f * Hash(i, 3);
        c.SetColor(Color{1, 1, 1, 0.25f + 0.55f * Hash(i, 4)});
        c.Circle({x, y}, r);
        c.Fill();
    }
    // Thin clouds drifting across the moon.
    for (int i = 0; i < 5; ++i) {
        const float y = fh * (0.25f + 0.09f * static_cast<float>(i));
        const float x = fw * Hash(i, 7);
        c.SetColor(Color{0.75f, 0.7f, 0.9f, 0.06f});
        c.Ellipse({x, y}, fw * 0.18f, 10);
        c.Fill();
    }
    const Vec2 moon{fw * 0.68f, fh * 0.24f};
    c.SetRadialGradient(moon, 150, {{0, Color{1, 0.95f, 0.8f, 0.32f}}, {1, Color::Clear()}});
    c.Circle(moon, 150);
    c.Fill();
    c.SetColor(pal::kMoon);
    c.Circle(moon, 48);
    c.Fill();
    c.SetColor(Color{0.8f, 0.74f, 0.6f, 0.35f});
    c.Circle({moon.x - 14, moon.y - 10}, 9);
    c.Fill();
    c.Circle({moon.x + 16, moon.y + 12}, 6);
    c.Fill();
    // Mountains on the horizon, too far away to pass by: they keep the view's lower half from
    // ever standing empty.
    const Color far = Shade(pal::kNightBottom, -0.22f);
    c.MoveTo({0, fh});
    // The three waves add up to at most 0.13, so the skyline stays between 47 and 73 percent of
    // the way down. The width of 1536 is a multiple of the step of 8, so the last point lands on
    // the right edge. Unlike the hills, this line does not repeat: its two ends differ in height.
    for (float x = 0; x <= fw; x += 8) {
        const float t = x / fw;
        c.LineTo({x, fh * (0.6f - 0.07f * std::sin(t * 9.0f + 0.6f) -
                           0.04f * std::sin(t * 23.0f + 2.0f) - 0.02f * std::sin(t * 57.0f))});
    }
    c.LineTo({fw, fh});
    c.ClosePath();
    c.SetColor(far);
    c.Fill();
    return c.ToSprite("sky", kBackdropPpu);
}

namespace {
// Heights of a ridge repeat after one segment width, so neighbouring copies join.
float Ridge(float x, float width, float base, float amp, int waves, float phase) {
    // Both sines run through a whole number of cycles over the width, for example 2 and 7 when
    // `waves` is 2, so the height at `width` equals the height at 0. A fractional count would
    // break the join. The result is a canvas row, at most 1.45 times `amp` away from `base`, and a
    // smaller one means a higher ridge.
    const float t = 2 * eng::kPi * x / width;
    return base - amp * std::sin(t * static_cast<float>(waves) + phase) -
           amp * 0.45f * std::sin(t * static_cast<float>(waves * 3 + 1) + phase * 2.3f);
}

void RidgeFill(CairoCanvas& c, float width, float height, float base, float amp, int waves,
               float phase, Color color) {
    c.MoveTo({0, height});
    for (float x = 0; x <= width; x += 6)
        c.LineTo({x, Ridge(x, width, base, amp, waves, phase)});
    // The step of 6 need not land on the right edge, so that point is added explicitly; without it
    // the edge would not match the left edge of the next copy.
    c.LineTo({width, Ridge(width, width, base, amp, waves, phase)});
    c.LineTo({width, height});
    c.ClosePath();
    c.SetColor(color);
    c.Fill();
}

// `size` is the height from the ground to the tip. The three tiers overlap and widen downwards: at
// size 50 their tips are 50, 37 and 24 pixels up and their half widths 9, 12.5 and 16. The trunk
// goes slightly below the ground line, so the tree does not float.
void Pine(CairoCanvas& c, float x, float ground, float size, Color color) {
    c.SetColor(color);
    for (int tier = 0; tier < 3; ++tier) {
        const float ft = static_cast<float>(tier);
        const float top = ground - size * (1.0f - ft * 0.26f);
        const float half = size * (0.18f + ft * 0.07f);
        c.Polygon({{x, top}, {x + half, top + size * 0.42f}, {x - half, top + size * 0.42f}});
        c.Fill();
    }
    c.RoundedRect(x - size * 0.035f, ground - size * 0.12f, size * 0.07f, size * 0.14f, 1);
    c.Fill();
}

// A silhouette of fixed pixel size, 178 high, standing on `ground`. The left battlement is whole
// and the right side slopes away as if broken; a lit window with a fading glow sits 118 pixels up.
void RuinedTower(CairoCanvas& c, float x, float ground, Color color) {
    c.SetColor(color);
    c.Polygon({{x - 26, ground},
               {x - 22, ground - 150},
               {x - 30, ground - 150},
               {x - 30, ground - 170},
               {x - 18, ground - 170},
               {x - 18, ground - 160},
               {x - 6, ground - 160},
               {x - 6, ground - 178},
               {x + 6, ground - 178},
               {x + 6, ground - 160},
               {x + 14, ground - 146},
               {x + 22, ground - 140},
               {x + 26, ground}});
    c.Fill();
    c.SetRadialGradient({x - 4, ground - 118}, 12,
                        {{0, Color{1, 0.85f, 0.45f, 0.9f}}, {1, Color{1, 0.7f, 0.3f, 0}}});
    c.Circle({x - 4, ground - 118}, 12);
    c.Fill();
    c.SetColor(pal::kGoldLight);
    c.RoundedRect(x - 7, ground - 124, 6, 11, 2.5f);
    c.Fill();
}
}  // namespace

// Paints one repeatable stretch of hills, from the farthest range to the nearest, so each layer
// covers the feet of the one before. Everything above the ridges stays transparent and lets the
// sky show.
eng::Sprite HillsSprite() {
    constexpr float kH = 10;
    const int w = static_cast<int>(std::lround(kHillsWidth * kBackdropPpu));
    const int h = static_cast<int>(kH * kBackdropPpu);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    CairoCanvas c(w, h);
    const Color mist = Shade(pal::kHillFar, 0.25f);
    RidgeFill(c, fw, fh, fh * 0.62f, 26, 2, 0.4f, Color{mist.r, mist.g, mist.b, 0.8f});
    // The Ridge arguments must equal those of the range just filled, or the tower leaves its hill.
    // The extra 8 pixels sink its wide foot into the slope.
    RuinedTower(c, fw * 0.34f, Ridge(fw * 0.34f, fw, fh * 0.62f, 26, 2, 0.4f) + 8, mist);
    RidgeFill(c, fw, fh, fh * 0.72f, 30, 3, 1.9f, pal::kHillFar);
    // Mist pooling in the valleys between the ranges.
    c.SetLinearGradient({0, fh * 0.68f}, {0, fh * 0.8f},
                        {{0, Color{0.6f, 0.55f, 0.8f, 0}}, {1, Color{0.6f, 0.55f, 0.8f, 0.16f}}});
    c.MoveTo({0, fh * 0.68f});
    c.LineTo({fw, fh * 0.68f});
    c.LineTo({fw, fh * 0.8f});
    c.LineTo({0, fh * 0.8f});
    c.ClosePath();
    c.Fill();
    RidgeFill(c, fw, fh, fh * 0.84f, 22, 4, 3.1f, pal::kHillNear);
    // Pines on the near range, kept clear of the seams.
    for (int i = 0; i < 14; ++i) {
        // The hash moves a pine only within its own fourteenth of the span from 4 to 96 percent of
        // the width, so the trees stay in order and spread out.
        const float x = fw * (0.04f + 0.92f * (static_cast<float>(i) + Hash(i, 50)) / 14);
        // Uses the same Ridge arguments as the near range above; change both together. The 6
        // pixels root the tree in the hill.
        const float ground = Ridge(x, fw, fh * 0.84f, 22, 4, 3.1f) + 6;
        Pine(c, x, ground, 38 + 30 * Hash(i, 51), pal::kHillNear);
    }
    // Dividing the rounded pixel width by kHillsWidth makes the sprite exactly that wide in world
    // units. With the pivot on the left edge, copies placed kHillsWidth apart meet without a gap.
    return c.ToSprite("hills", fw / kHillsWidth, {0, 0.5f});
}

}  // namespace game::art
