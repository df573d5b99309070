// The menu's store: a dimmed backdrop and a card with its cool-things page, the wing charge and
// the protection charge, each offered for gems or for an advertisement, and a close button. The
// store button of the menu opens it in place of the menu's elements.
#include <string>

#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterController2D.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/UiBuild.h"

namespace game {

namespace {
namespace anchor = ui::anchor;
namespace pal = palette;

constexpr const char* kTitle = "COOL THINGS";
constexpr float kOfferX = 240;  // either side of the card's middle
constexpr eng::Vec2 kOfferButtonSize{360, 108};

struct Offer {
    const char* name;
    const char* caption;
    const char* blurb;
    const eng::Sprite& icon;
};

// One offer: its picture, caption and line, the gem price button over the advertisement button.
void BuildOffer(InterfaceBuilder& b, eng::GameObject& page, const Offer& offer, float x,
                eng::Ref<eng::Button>& gemButton, eng::Ref<eng::Button>& adsButton) {
    eng::GameObject& column =
        ui::Element(b.scene, page, offer.name, anchor::kCenter, {x, 0}, {440, 640});
    ui::AddImage(ui::Element(b.scene, column, "Icon", anchor::kCenter, {0, 190}, {170, 170}),
                 offer.icon, false);
    ui::AddLabel(ui::Element(b.scene, column, "Caption", anchor::kCenter, {0, 70}, {440, 70}),
                 offer.caption, 54, pal::kGoldLight);
    ui::AddLabel(ui::Element(b.scene, column, "Blurb", anchor::kCenter, {0, 15}, {440, 50}),
                 offer.blurb, 32, eng::Color::White());
    ui::PlateParts gem = ui::PlateButton(
        b.scene, column, "Gems", anchor::kCenter, {40, -85}, kOfferButtonSize, b.art.playPlate,
        std::to_string(CharacterController2D::kChargePrice).c_str(), 52);
    ui::AddImage(
        ui::Element(b.scene, gem.button.gameObject(), "Gem", anchor::kCenter, {-110, 0}, {70, 70}),
        b.art.gemIcon, false);
    gemButton = &gem.button;
    adsButton = &ui::PlateButton(b.scene, column, "Ad", anchor::kCenter, {40, -210},
                                 kOfferButtonSize, b.art.exitPlate, "WATCH AD", 44)
                     .button;
}

}  // namespace

void BuildStorePanel(InterfaceBuilder& b, eng::GameObject& menu, eng::Button& storeButton) {
    storeButton.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ShowHideStore));
    eng::GameObject& root = ui::Stretched(b.scene, menu, "Store");
    b.gm.storeCanvas = &ui::AddGroup(root, false);
    ui::AddImage(ui::Stretched(b.scene, root, "Dim"), eng::Sprite{}, true).color =
        eng::Color{0, 0, 0, 0.55f};
    eng::GameObject& card =
        ui::Element(b.scene, root, "Panel", anchor::kCenter, {0, -20}, art::kLeaderboardPanelSize);
    ui::AddImage(card, b.art.leaderboardPanel, true);
    ui::AddLabel(ui::Element(b.scene, card, "Title", anchor::kCenter, {0, 420}, {800, 100}), kTitle,
                 72, pal::kGoldLight);

    eng::GameObject& page = ui::Stretched(b.scene, card, "CoolThings");
    b.gm.coolThingsCanvas = &ui::AddGroup(page, true);
    BuildOffer(b, page, {"Wings", "WINGS", "One long flight", b.art.wingSkill}, -kOfferX,
               b.gm.wingGemButton, b.gm.wingAdsButton);
    BuildOffer(b, page, {"Protection", "SHIELD", "Absorbs one hit", b.art.shieldSkill}, kOfferX,
               b.gm.forceFieldGemButton, b.gm.forceFieldAdsButton);

    const float closeX = art::kLeaderboardPanelSize.w * 0.5f - 40;
    const float closeY = art::kLeaderboardPanelSize.h * 0.5f - 40;
    eng::GameObject& close = ui::Element(b.scene, card, "Close", anchor::kCenter, {closeX, closeY},
                                         art::kCloseButtonSize);
    ui::AddImage(close, b.art.closeButton, true);
    ui::AddButton(close).onClick.AddListener(eng::Bind(&b.gm, &GameManager::ShowHideStore));
}

}  // namespace game
