// The menu's store: a dimmed backdrop and a card with three tabs over three pages. Upgrades: the
// wing and shield ladders (MAX once complete) and the force-field and enemy-tracing unlocks, run by
// the UpgradeManager on the page. Weapons: the bow and the swords, run by the WeaponPurchaseManager
// on the page (InterfaceWeapons.cpp). Cool things: the wing and protection charges. The card sits
// at the bottom right so that the gem count at the top left stays in view at every aspect.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/art/StoreArt.h"
#include "game/economy/ShopTables.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterController2D.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/StoreBuilder.h"

namespace game {

namespace {
namespace anchor = ui::anchor;
namespace pal = palette;
using eng::Vec2;

// Offsets place an element's centre, so half the card's size is added to leave a margin of 20
// units to the right edge and the bottom edge.
constexpr Vec2 kPanelFromCorner{-20 - art::kStorePanelSize.w * 0.5f,
                                20 + art::kStorePanelSize.h * 0.5f};
constexpr float kTabY = 372;
constexpr float kTabX[] = {-460, -40, 380};  // a selected tab, grown, still clears its neighbours
// All three pages share this rect. With a height of 730 it spans from -435 to 295 around the
// card's centre, which keeps its top below the tabs' centre line at 372.
constexpr Vec2 kPageAt{0, -70};
constexpr Vec2 kPageSize{1360, 730};

std::vector<Upgrade> Ladder(const std::vector<LadderStep>& steps,
                            const std::vector<eng::Sprite>& bars) {
    std::vector<Upgrade> ladder;
    for (size_t i = 0; i < steps.size(); ++i)
        ladder.push_back({steps[i].description, steps[i].effectiveness, steps[i].price,
                          bars[std::min(i, bars.size() - 1)]});
    return ladder;
}

// Makes one tab without a listener; BuildStorePanel stores it in the GameManager and binds it
// there.
eng::Button& Tab(StoreBuilder& s, eng::GameObject& panel, const char* name, float x,
                 const char* caption, bool selected) {
    eng::Button& tab = ui::PlateButton(s.b.scene, panel, name, anchor::kCenter, {x, kTabY},
                                       art::kStoreTabSize, s.art.tab, caption, 44)
                           .button;
    // The selected tab is the one that cannot be pressed: it shows bright and larger, the others
    // a little dimmed.
    tab.colors.normalColor = {0.78f, 0.78f, 0.82f, 1};
    // Replaces the faded grey that AddButton gives to disabled buttons, which would make the
    // selected tab look switched off.
    tab.colors.disabledColor = {1, 1, 1, 1};
    s.b.gm.SetButtonInteractable(tab, !selected);
    return tab;
}

// Makes an empty page and writes its canvas group into `group`, a field of the GameManager, before
// the caller fills the page.
eng::GameObject& Page(StoreBuilder& s, eng::GameObject& panel, const char* name,
                      eng::Ref<eng::CanvasGroup>& group, bool shown) {
    eng::GameObject& page =
        ui::Element(s.b.scene, panel, name, anchor::kCenter, kPageAt, kPageSize);
    // The pages lie on top of each other, so a hidden one must also stop catching touches;
    // AddGroup sets that together with the alpha.
    group = &ui::AddGroup(page, shown);
    return page;
}

// One ladder's row: icon, title, description, bar, and the offer of the next step (its price
// and the upgrade button) or, at the top of the ladder, MAX in its place.
struct LadderRow {
    eng::Text& description;
    eng::Text& price;
    eng::Image& bar;
    eng::Button& button;
    eng::Text* distance;
    std::vector<eng::Ref<eng::CanvasGroup>> offer;
    eng::CanvasGroup& max;
};

// A tick with a caption: what an unlock card or a ladder shows once nothing is left to buy.
void DoneMark(StoreBuilder& s, eng::GameObject& parent, const char* caption) {
    s.Picture(parent, "Tick", {-170, 0}, {90, 90}, s.art.owned);
    s.Label(parent, "Text", {30, 0}, {280, 70}, caption, 50, pal::kGoldLight);
}
LadderRow BuildLadderRow(StoreBuilder& s, eng::GameObject& page, const char* name, float y,
                         const eng::Sprite& icon, const char* title, bool withDistance) {
    eng::GameObject& row =
        ui::Element(s.b.scene, page, name, anchor::kCenter, {0, y}, art::kLadderCardSize);
    ui::AddImage(row, s.art.ladderCard, false);
    s.Picture(row, "Icon", {-555, 0}, {180, 180}, icon);
    s.Label(row, "Title", {-250, 55}, {360, 64}, title, 54, pal::kGoldLight);
    eng::Text* distance = nullptr;
    if (withDistance)
        distance = &s.Label(row, "Distance", {-40, 55}, {260, 64}, "", 44, pal::kSteel);
    eng::Text& description = s.Label(row, "Description", {-130, 0}, {600, 50}, "", 36);
    eng::Image& bar = s.Picture(row, "Bar", {-170, -55}, art::kUpgradeBarSize, eng::Sprite{});
    eng::GameObject& cost =
        ui::Element(s.b.scene, row, "Cost", anchor::kCenter, {390, 48}, {340, 64});
    eng::Text& price = s.Price(cost, {0, 0}, 0);
    eng::Button& button = ui::PlateButton(s.b.scene, row, "Upgrade", anchor::kCenter, {430, -40},
                                          art::kBuyPlateSize, s.art.buy, "UPGRADE", 44)
                              .button;
    eng::GameObject& max =
        ui::Element(s.b.scene, row, "Max", anchor::kCenter, {430, 0}, {440, 100});
    eng::CanvasGroup& maxGroup = ui::AddGroup(max, false);
    DoneMark(s, max, "MAX");
    std::vector<eng::Ref<eng::CanvasGroup>> offer = {&ui::AddGroup(cost, true),
                                                     &ui::AddGroup(button.gameObject(), true)};
    return {description, price, bar, button, distance, std::move(offer), maxGroup};
}

// One unlock's card: its picture and line, and the offer (price and button) or the owned state.
struct UnlockCard {
    eng::Button& button;
    // Entry 0 is the offer and entry 1 the owned state. Keep this order, as the list goes to the
    // UpgradeManager without names.
    std::vector<eng::Ref<eng::CanvasGroup>> canvases;
};
UnlockCard BuildUnlockCard(StoreBuilder& s, eng::GameObject& page, const char* name, float x,
                           const eng::Sprite& icon, const char* title, const char* line,
                           int price) {
    eng::GameObject& card =
        ui::Element(s.b.scene, page, name, anchor::kCenter, {x, -245}, art::kUnlockCardSize);
    ui::AddImage(card, s.art.unlockCard, false);
    s.Picture(card, "Icon", {-240, 0}, {150, 150}, icon);
    s.Label(card, "Title", {75, 65}, {440, 60}, title, 48, pal::kGoldLight);
    s.Label(card, "Line", {75, 15}, {440, 44}, line, 30);

    eng::GameObject& offer =
        ui::Element(s.b.scene, card, "Offer", anchor::kCenter, {75, -52}, {440, 100});
    eng::CanvasGroup& offerGroup = ui::AddGroup(offer, true);
    s.Price(offer, {-165, 0}, price);
    eng::Button& button = ui::PlateButton(s.b.scene, offer, "Unlock", anchor::kCenter, {110, 0},
                                          art::kUnlockPlateSize, s.art.unlock, "UNLOCK", 40)
                              .button;
    eng::GameObject& owned =
        ui::Element(s.b.scene, card, "Owned", anchor::kCenter, {75, -52}, {440, 100});
    eng::CanvasGroup& ownedGroup = ui::AddGroup(owned, false);
    DoneMark(s, owned, "OWNED");
    return {button, {&offerGroup, &ownedGroup}};
}

UpgradeManager& BuildUpgradesPage(StoreBuilder& s, eng::GameObject& page) {
    auto& upgrades = page.AddComponent<UpgradeManager>();
    upgrades.wingUpgrades = Ladder(ShopTables::Game().wingLadder, s.art.wingBars);
    upgrades.shieldUpgrades = Ladder(ShopTables::Game().shieldLadder, s.art.shieldBars);
    // The ladders' steps hold their bars inside records, which the scene's art walk does not
    // open: named here, so that scene data can name them.
    for (const std::vector<eng::Sprite>* bars : {&s.art.wingBars, &s.art.shieldBars})
        for (const eng::Sprite& bar : *bars)
            eng::Assets::Of(s.b.scene.services()).AddSprite(bar);

    const LadderRow wing = BuildLadderRow(s, page, "Wings", 250, s.b.art.wingSkill, "WINGS", true);
    upgrades.wingUpgradeDescription = &wing.description;
    upgrades.wingUpgradePrice = &wing.price;
    upgrades.wingUpgradeBarArtwork = &wing.bar;
    upgrades.wingUpgradeButton = &wing.button;
    upgrades.wingDistanceText = wing.distance;
    upgrades.wingOfferCanvases = wing.offer;
    upgrades.wingMaxCanvas = &wing.max;
    const LadderRow shield =
        BuildLadderRow(s, page, "Shield", 30, s.b.art.shieldSkill, "SHIELD", false);
    upgrades.shieldUpgradeDescription = &shield.description;
    upgrades.shieldUpgradePrice = &shield.price;
    upgrades.shieldUpgradeBarArtwork = &shield.bar;
    upgrades.shieldUpgradeButton = &shield.button;
    upgrades.shieldOfferCanvases = shield.offer;
    upgrades.shieldMaxCanvas = &shield.max;

    UnlockCard forceField =
        BuildUnlockCard(s, page, "ForceField", -335, s.b.art.forceFieldSkill, "FORCE FIELD",
                        "Lasts until it is hit", UpgradeManager::kForceFieldPrice);
    upgrades.forceFieldPurchaseButton = &forceField.button;
    upgrades.forceFieldPurchaseCanvases = std::move(forceField.canvases);
    UnlockCard tracing =
        BuildUnlockCard(s, page, "EnemyTracing", 335, s.art.enemyTracing, "ENEMY TRACING",
                        "Warns of what flies in", UpgradeManager::kEnemyTracingPrice);
    upgrades.etxPurchaseButton = &tracing.button;
    upgrades.etxPurchaseCanvases = std::move(tracing.canvases);
    return upgrades;
}

// One charge on the cool-things page: its picture, caption and line, the gem button over the
// advertisement button. The player attaches their listeners.
struct Offer {
    const char* name;
    const char* caption;
    const char* line;
    // A reference, so the sprite must outlive the Offer. BuildCoolThingsPage passes pictures from
    // the interface's art and keeps the Offer only for the length of the call.
    const eng::Sprite& icon;
};
// The two buttons are returned through `gemButton` and `adsButton`, which are fields of the
// GameManager; no listener is added here.
void BuildOffer(StoreBuilder& s, eng::GameObject& page, const Offer& offer, float x,
                eng::Ref<eng::Button>& gemButton, eng::Ref<eng::Button>& adsButton) {
    eng::GameObject& card =
        ui::Element(s.b.scene, page, offer.name, anchor::kCenter, {x, 20}, art::kOfferCardSize);
    ui::AddImage(card, s.art.offerCard, false);
    s.Picture(card, "Icon", {0, 165}, {180, 180}, offer.icon);
    s.Label(card, "Caption", {0, 45}, {560, 70}, offer.caption, 56, pal::kGoldLight,
            eng::TextAlign::Center);
    s.Label(card, "Line", {0, -10}, {560, 46}, offer.line, 34, eng::Color::White(),
            eng::TextAlign::Center);
    // The price string is a temporary that ends with this statement. That is long enough, because
    // the label keeps its own copy of the caption.
    ui::PlateParts gem =
        ui::PlateButton(s.b.scene, card, "Gems", anchor::kCenter, {0, -110}, art::kBuyPlateSize,
                        s.art.buy, std::to_string(CharacterController2D::kChargePrice).c_str(), 48);
    gem.label.text = "    " + gem.label.text;  // room for the gem at the left
    // The gem is a child of the button and Picture makes it ignore touches, so a press on it still
    // counts for the plate below.
    s.Picture(gem.button.gameObject(), "Gem", {-85, 0}, {64, 64}, s.b.art.gemIcon);
    gemButton = &gem.button;
    adsButton = &ui::PlateButton(s.b.scene, card, "Ad", anchor::kCenter, {0, -225},
                                 art::kBuyPlateSize, s.art.ad, "WATCH AD", 40)
                     .button;
}

void BuildCoolThingsPage(StoreBuilder& s, eng::GameObject& page) {
    BuildOffer(s, page, {"Wings", "WINGS", "One long flight from the start", s.b.art.wingSkill},
               -335, s.b.gm.wingGemButton, s.b.gm.wingAdsButton);
    // The protection charge fills the GameManager's forceField buttons, although it shows the
    // shield's picture.
    BuildOffer(s, page, {"Protection", "PROTECTION", "Absorbs one hit", s.b.art.shieldSkill}, 335,
               s.b.gm.forceFieldGemButton, s.b.gm.forceFieldAdsButton);
}

}  // namespace

void BuildStorePanel(InterfaceBuilder& b, GameSceneRefs& refs, eng::GameObject& menu,
                     eng::Button& storeButton) {
    StoreBuilder s{b, art::StoreArt(b.scene.services())};
    storeButton.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ShowHideStore));
    eng::GameObject& root = ui::Stretched(b.scene, menu, "Store");
    b.gm.storeCanvas = &ui::AddGroup(root, false);
    ui::AddImage(ui::Stretched(b.scene, root, "Dim"), eng::Sprite{}, true).color =
        eng::Color{0, 0, 0, 0.55f};
    eng::GameObject& panel = ui::Element(b.scene, root, "Panel", anchor::kBottomRight,
                                         kPanelFromCorner, art::kStorePanelSize);
    ui::AddImage(panel, s.art.panel, true);

    // Authored as closing the store leaves it: the upgrades page shown and its tab selected.
    b.gm.upgradesCanvasButton = &Tab(s, panel, "UpgradesTab", kTabX[0], "UPGRADES", true);
    b.gm.weaponsCanvasButton = &Tab(s, panel, "WeaponsTab", kTabX[1], "WEAPONS", false);
    b.gm.coolThingsCanvasButton = &Tab(s, panel, "CoolThingsTab", kTabX[2], "COOL THINGS", false);
    b.gm.upgradesCanvasButton->onClick.AddListener(
        eng::Bind(&b.gm, &GameManager::ShowUpgradesCanvas));
    b.gm.weaponsCanvasButton->onClick.AddListener(
        eng::Bind(&b.gm, &GameManager::ShowWeaponsCanvas));
    b.gm.coolThingsCanvasButton->onClick.AddListener(
        eng::Bind(&b.gm, &GameManager::ShowCoolThingsCanvas));

    refs.upgradeManager =
        &BuildUpgradesPage(s, Page(s, panel, "Upgrades", b.gm.upgradesCanvas, true));
    refs.weaponPurchaseManager =
        &BuildWeaponsPage(s, Page(s, panel, "Weapons", b.gm.weaponsCanvas, false));
    BuildCoolThingsPage(s, Page(s, panel, "CoolThings", b.gm.coolThingsCanvas, false));

    ui::CornerCloseButton(b.scene, panel, art::kStorePanelSize, b.art.closeButton)
        .onClick.AddListener(eng::Bind(&b.gm, &GameManager::ShowHideStore));
}

}  // namespace game
