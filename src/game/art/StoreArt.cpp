/*
 * Paints the pictures of the store, its weapons page and the hook master panel, and keeps them
 * with the platform services. DrawStoreArt gathers them into one StoreSprites, taking plain plates
 * and panels from the shared interface parts and the rest from the painters above it.
 * StoreArtCache runs it once while being constructed, and StoreArt hands out the result. The
 * bobbing animation at the end is separate and touches none of this state.
 */
#include "game/art/StoreArt.h"

#include <string>

#include "engine/platform/Services.h"
#include "engine/render/CairoCanvas.h"
#include "game/art/InterfaceArtParts.h"
#include "game/art/Palette.h"

namespace game::art {

using eng::CairoCanvas;
using eng::Color;
using eng::Vec2;
namespace pal = palette;
using namespace parts;

namespace {

constexpr Color kWingLit = Color::Rgb(0xffd36b);
constexpr Color kShieldLit = Color::Rgb(0x7fb6e8);

// A translucent band with a thin gold edge: the background of one row of a page.
eng::Sprite Card(const char* name, PictureSize size) {
    CairoCanvas c(size.w, size.h);
    c.SetLinearGradient({0, 0}, {0, static_cast<float>(size.h)},
                        {{0, WithAlpha(pal::kNightBottom, 0.7f)}, {1, WithAlpha(pal::kInk, 0.7f)}});
    c.RoundedRect(4, 4, size.w - 8.0f, size.h - 8.0f, 26);
    c.FillPreserve();
    c.SetColor(WithAlpha(pal::kGoldDark, 0.85f));
    c.Stroke(3);
    return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
}

// Four segments in a dark trough, the first `lit` of them glowing in `lit colour`.
eng::Sprite UpgradeBar(const std::string& name, int lit, Color litColor) {
    constexpr int kW = kUpgradeBarSize.w, kH = kUpgradeBarSize.h;
    CairoCanvas c(kW, kH);
    c.SetColor(WithAlpha(pal::kInk, 0.85f));
    c.RoundedRect(2, 2, kW - 4.0f, kH - 4.0f, (kH - 4) * 0.5f);
    c.FillPreserve();
    c.SetColor(pal::kGoldDark);
    c.Stroke(3);
    constexpr float kGap = 8, kPad = 9;
    // What is left after the padding at both ends and the gaps between segments, shared equally. A
    // 200 px bar with four steps would give (200 - 18 - 24) / 4 = 39.5 px each. The last segment
    // then ends exactly kPad before the right edge.
    const float segment = (kW - 2 * kPad - kGap * (kUpgradeBarSteps - 1)) / kUpgradeBarSteps;
    for (int i = 0; i < kUpgradeBarSteps; ++i) {
        const float x = kPad + static_cast<float>(i) * (segment + kGap);
        c.RoundedRect(x, kPad, segment, kH - 2 * kPad, 8);
        if (i < lit) {
            // A white gloss at the top that turns into the lit colour within the first 35 percent;
            // below that the colour is flat.
            c.SetLinearGradient({0, kPad}, {0, kH - kPad},
                                {{0, Color{1, 1, 1, 0.95f}}, {0.35f, litColor}, {1, litColor}});
        } else {
            c.SetColor(WithAlpha(pal::kStoneDark, 0.6f));
        }
        c.Fill();
    }
    return c.ToSprite(name, kCanvasUnitsPerWorldUnit);
}

// Returns one bar more than there are steps, from empty to full, so the index into the result is
// the number of lit segments. The names follow it: "wing-bar-0" is the empty wing bar.
std::vector<eng::Sprite> UpgradeBars(const char* prefix, Color litColor) {
    std::vector<eng::Sprite> bars;
    for (int lit = 0; lit <= kUpgradeBarSteps; ++lit)
        bars.push_back(UpgradeBar(std::string(prefix) + std::to_string(lit), lit, litColor));
    return bars;
}

// An open, watchful eye with a red iris.
eng::Sprite EnemyTracing() {
    constexpr int kS = 170;
    CairoCanvas c(kS, kS);
    c.Translate({kS * 0.5f, kS * 0.5f});
    // The lids are mirrored curves. With control points at 48 px a curve peaks at three quarters
    // of that, 36 px, which leaves room for the iris of 28 px and its outline.
    c.MoveTo({-70, 0});
    c.CurveTo({-35, -48}, {35, -48}, {70, 0});
    c.CurveTo({35, 48}, {-35, 48}, {-70, 0});
    c.ClosePath();
    InkFill(c, Color::Rgb(0xf4e9c8), 6);
    c.Circle({0, 0}, 28);
    c.SetRadialGradient({0, 0}, 28, {{0, Color::Rgb(0x7a1020)}, {1, Color::Rgb(0xd23a3a)}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(5);
    c.Circle({0, 0}, 11);
    c.SetColor(pal::kInk);
    c.Fill();
    c.Circle({-9, -9}, 6);
    c.SetColor(Color{1, 1, 1, 0.85f});
    c.Fill();
    return c.ToSprite("enemy-tracing", kCanvasUnitsPerWorldUnit);
}

eng::Sprite OwnedTick() {
    constexpr int kS = 90;
    CairoCanvas c(kS, kS);
    c.Circle({kS * 0.5f, kS * 0.5f}, kS * 0.5f - 5);
    InkFill(c, kPlayTop, 5);
    // Stroking uses up the path, so the tick is laid out twice: 14 px of ink, then 8 px of gold,
    // which leaves a 3 px dark border on both sides.
    c.MoveTo({24, 47});
    c.LineTo({39, 62});
    c.LineTo({67, 30});
    c.SetColor(pal::kInk);
    c.Stroke(14);
    c.MoveTo({24, 47});
    c.LineTo({39, 62});
    c.LineTo({67, 30});
    c.SetColor(pal::kGoldLight);
    c.Stroke(8);
    return c.ToSprite("owned-tick", kCanvasUnitsPerWorldUnit);
}

// A tall card behind one weapon of the weapons page: its name at the top, its picture in the
// middle, its price or its equip control at the bottom.
eng::Sprite WeaponCard() {
    constexpr int kW = kWeaponCardSize.w, kH = kWeaponCardSize.h;
    CairoCanvas c(kW, kH);
    c.SetLinearGradient({0, 0}, {0, static_cast<float>(kH)},
                        {{0, WithAlpha(kStoneTop, 0.95f)}, {1, WithAlpha(pal::kNightTop, 0.95f)}});
    c.RoundedRect(6, 6, kW - 12.0f, kH - 12.0f, 28);
    c.FillPreserve();
    c.SetColor(pal::kGoldDark);
    c.Stroke(6);
    // A soft light behind the picture.
    const Vec2 glow{kW * 0.5f, kH * 0.36f};
    c.SetRadialGradient(glow, kW * 0.42f, {{0, WithAlpha(kGlow, 0.28f)}, {1, WithAlpha(kGlow, 0)}});
    c.Circle(glow, kW * 0.42f);
    c.Fill();
    return c.ToSprite("weapon-card", kCanvasUnitsPerWorldUnit);
}

// The bow, drawn upright with its string and a nocked arrow.
eng::Sprite BowPicture() {
    // Only the width is read, so the picture is square whatever height the size constant holds.
    constexpr int kS = kWeaponPictureSize.w;
    CairoCanvas c(kS, kS);
    c.Translate({kS * 0.5f, kS * 0.5f});
    // All that follows is laid out with the bow upright around the origin and tilted by this one
    // turn.
    c.Rotate(-30);
    // The string, behind the limbs.
    c.MoveTo({-18, -80});
    c.LineTo({-18, 80});
    c.SetColor(Color::Rgb(0xf4e9c8));
    c.Stroke(3);
    // The arrow across the string.
    c.MoveTo({-30, 0});
    c.LineTo({62, 0});
    c.SetColor(pal::kInk);
    c.Stroke(9);
    c.MoveTo({-30, 0});
    c.LineTo({62, 0});
    c.SetColor(Color::Rgb(0xc89b5a));
    c.Stroke(4);
    // The head starts at x = 58, before the shaft's end at 62, so it hides the blunt end.
    c.Polygon({{58, -10}, {80, 0}, {58, 10}});
    InkFill(c, pal::kSteel, 3);
    c.Polygon({{-30, 0}, {-44, -10}, {-36, 0}, {-44, 10}});
    InkFill(c, Color::Rgb(0xd23a3a), 3);
    // The limbs: one curve from tip to tip, thick at the grip.
    c.MoveTo({-18, -82});
    // The two halves meet at (26, 0) in a slight corner, since their slopes differ there. The grip
    // plate, centred on that point and drawn last, covers it.
    c.CurveTo({30, -60}, {34, -14}, {26, 0});
    c.CurveTo({34, 14}, {30, 60}, {-18, 82});
    c.SetColor(pal::kInk);
    c.Stroke(20);
    c.MoveTo({-18, -82});
    c.CurveTo({30, -60}, {34, -14}, {26, 0});
    c.CurveTo({34, 14}, {30, 60}, {-18, 82});
    c.SetColor(Color::Rgb(0x8a5a2b));
    c.Stroke(12);
    c.RoundedRect(18, -14, 16, 28, 5);
    InkFill(c, pal::kGoldDark, 3);
    return c.ToSprite("bow-picture", kCanvasUnitsPerWorldUnit);
}

// A gold ribbon reading "EQUIPPED", with notched ends.
eng::Sprite EquippedBadge() {
    constexpr int kW = kEquippedBadgeSize.w, kH = kEquippedBadgeSize.h;
    CairoCanvas c(kW, kH);
    const float notch = 16, top = 6, bottom = kH - 6.0f;
    // The middle point of each end lies 16 px further in than the corners, which cuts the
    // swallowtail notches.
    c.Polygon({{4, top},
               {kW - 4.0f, top},
               {kW - 4 - notch, kH * 0.5f},
               {kW - 4.0f, bottom},
               {4, bottom},
               {4 + notch, kH * 0.5f}});
    c.SetLinearGradient({0, top}, {0, bottom}, {{0, pal::kGoldLight}, {1, pal::kGoldDark}});
    c.FillPreserve();
    c.SetColor(pal::kInk);
    c.Stroke(4);
    TextPath(c, "EQUIPPED", kLabelFace, 30, kW * 0.5f, kH * 0.5f + 11, kW - 2 * notch - 24);
    c.SetColor(pal::kInk);
    c.Fill();
    return c.ToSprite("equipped-badge", kCanvasUnitsPerWorldUnit);
}

// The gold hook under a crown, with a warm halo behind it.
eng::Sprite HookMasterPicture() {
    constexpr int kS = kHookMasterPictureSize.w;
    CairoCanvas c(kS, kS);
    // The halo reaches zero alpha at half the canvas width, so painting the whole canvas still
    // leaves the corners clear.
    c.SetRadialGradient({kS * 0.5f, kS * 0.5f}, kS * 0.5f,
                        {{0, WithAlpha(kGlow, 0.55f)}, {1, WithAlpha(kGlow, 0)}});
    c.Paint();
    c.Save();
    // The origin sits below the middle to make room for the crown, whose highest point is 94 *
    // 2.1, about 197 px, above it.
    c.Translate({kS * 0.5f, kS * 0.6f});
    c.Scale({2.1f, 2.1f});
    HookShape(c, pal::kGoldLight, 4);
    c.Polygon({{-30, -64}, {-30, -88}, {-15, -74}, {0, -94}, {15, -74}, {30, -88}, {30, -64}});
    InkFill(c, pal::kGoldLight, 3);
    c.Restore();
    return c.ToSprite("hook-master-picture", kCanvasUnitsPerWorldUnit);
}

// Draws everything at once. A picture added to StoreSprites needs its own line here, or callers
// get a default-made sprite.
StoreSprites DrawStoreArt() {
    StoreSprites s;
    s.panel = Panel("store-panel", kStorePanelSize);
    s.tab = Plate("store-tab", kStoreTabSize.w, kStoreTabSize.h, kStoneTop, kStoneBottom);
    s.buy = Plate("store-buy", kBuyPlateSize.w, kBuyPlateSize.h, kPlayTop, kPlayBottom);
    s.unlock = Plate("store-unlock", kUnlockPlateSize.w, kUnlockPlateSize.h, kPlayTop, kPlayBottom);
    // Same size as the buy plate, so the two can stand in the same place and differ by colour.
    s.ad = Plate("store-ad", kBuyPlateSize.w, kBuyPlateSize.h, kExitTop, kExitBottom);
    s.ladderCard = Card("store-ladder-card", kLadderCardSize);
    s.unlockCard = Card("store-unlock-card", kUnlockCardSize);
    s.offerCard = Card("store-offer-card", kOfferCardSize);
    s.wingBars = UpgradeBars("wing-bar-", kWingLit);
    s.shieldBars = UpgradeBars("shield-bar-", kShieldLit);
    s.enemyTracing = EnemyTracing();
    s.owned = OwnedTick();
    s.weaponCard = WeaponCard();
    s.equip = Plate("store-equip", kEquipPlateSize.w, kEquipPlateSize.h, kStoneTop, kStoneBottom);
    s.bowPicture = BowPicture();
    s.equippedBadge = EquippedBadge();
    s.hookMasterPanel = Panel("hook-master-panel", kHookMasterPanelSize);
    s.hookMasterPicture = HookMasterPicture();
    s.hookMasterPlate = Plate("hook-master-plate", kHookMasterPlateSize.w, kHookMasterPlateSize.h,
                              kPlayTop, kPlayBottom);
    return s;
}

class StoreArtCache final : public eng::Service {
  public:
    // The initializer does the drawing, so its whole cost falls on the moment the cache is
    // constructed.
    StoreSprites sprites = DrawStoreArt();
};

}  // namespace

// The reference points into the cache, so it must not outlive that service.
const StoreSprites& StoreArt(eng::Services& services) {
    return services.GetOrProvide<StoreArtCache>().sprites;
}

// Builds a new controller on every call, unlike the cached sprites. Position and scale share their
// key times, so the picture is largest, at 1.06, when it is furthest from rest at 1.2 s. Both
// tracks end at 2.4 s as they began, so a repeat joins up without a jump.
std::shared_ptr<const eng::AnimatorController> HookMasterPictureAnimation() {
    auto c = std::make_shared<eng::AnimatorController>();
    c->State("Bob")
        .Position({{0, {0, 0}},
                   {1.2f, {0, 18}, eng::Ease::InOutSine},
                   {2.4f, {0, 0}, eng::Ease::InOutSine}},
                  "Picture")
        .Scale({{0, {1, 1}},
                {1.2f, {1.06f, 1.06f}, eng::Ease::InOutSine},
                {2.4f, {1, 1}, eng::Ease::InOutSine}},
               "Picture");
    return c;
}

}  // namespace game::art
