// The menu's hook-master panel: a dimmed backdrop and a card with the bobbing gold hook, its offer
// line and the purchase button, whose third child holds four rising sparkles. The picture and the
// sparkles move only while the panel is open; a shine rests on the purchase button. Once the hook
// is owned, the owned view (OWNED, and what the hook does) stands in place of the offer.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shiny.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceAnimations.h"
#include "game/art/Palette.h"
#include "game/art/StoreArt.h"
#include "game/camera/ParticleEffectController.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIShinyOffsetController.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/UiBuild.h"

namespace game {

namespace {
namespace anchor = ui::anchor;
namespace pal = palette;
using eng::Vec2;

constexpr int kHookMasterPrice = 5000;
constexpr int kSparkles = 4;
constexpr float kShineRest = 0.5f;  // where the shine's band starts its creep
constexpr float kOfferY = -175;
constexpr float kPurchaseY = -290;
// The owned view's centre, between the offer line's place and the purchase button's.
constexpr float kOwnedY = -255;
// What the owned hook does: it spins at 500 to 600 degrees a frame instead of 24 to 28.
constexpr const char* kHookMasterEffect = "Your hand hook spins twenty times faster";

// The purchase button's children: 0 its caption (from PlateButton), 1 the gem, 2 the sparkles.
void BuildSparkles(InterfaceBuilder& b, eng::GameObject& button) {
    eng::GameObject& sparkles = ui::Stretched(b.scene, button, "Sparkles");
    const auto twinkle = art::EmberTwinkleAnimation(0.9f);
    // Offsets from the button's centre: two sparkles to its left and two to its right, each pair
    // with one above the middle and one below.
    const Vec2 spots[kSparkles] = {{-190, 30}, {-120, -40}, {130, 40}, {195, -30}};
    for (int i = 0; i < kSparkles; ++i) {
        // The sparkle object carries the animator and the controller that drives it, both authored
        // disabled; the picture hangs under it as Glow, so it follows wherever the sparkle goes.
        eng::GameObject& sparkle = b.scene.CreateObject("Sparkle" + std::to_string(i), &sparkles);
        sparkle.transform().SetLocalPosition({spots[i].x, spots[i].y, 0});
        auto& animator = sparkle.AddComponent<eng::Animator>();
        animator.SetController(twinkle);
        animator.SetEnabled(false);
        auto& rise = sparkle.AddComponent<ParticleEffectController>();
        rise.animator = &animator;
        rise.SetEnabled(false);
        ui::AddImage(ui::Element(b.scene, sparkle, "Glow", anchor::kCenter, {0, 0}, {44, 44}),
                     b.art.gemSparkle, false);
    }
}

}  // namespace

void BuildHookMasterPanel(InterfaceBuilder& b, eng::GameObject& menu, eng::Button& menuButton) {
    const art::StoreSprites& store = art::StoreArt(b.scene.services());
    menuButton.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ShowHideHookMasterPanel));
    eng::GameObject& root = ui::Stretched(b.scene, menu, "HookMasterPanel");
    b.gm.hookMasterCanvas = &ui::AddGroup(root, false);
    ui::AddImage(ui::Stretched(b.scene, root, "Dim"), eng::Sprite{}, true).color =
        eng::Color{0, 0, 0, 0.55f};
    eng::GameObject& panel =
        ui::Element(b.scene, root, "Panel", anchor::kCenter, {0, -40}, art::kHookMasterPanelSize);
    ui::AddImage(panel, store.hookMasterPanel, true);
    ui::AddLabel(ui::Element(b.scene, panel, "Title", anchor::kCenter, {0, 350}, {700, 100}),
                 "HOOK MASTER", 76, pal::kGoldLight);

    // The animator moves the picture inside its holder.
    eng::GameObject& holder = ui::Element(b.scene, panel, "PictureHolder", anchor::kCenter,
                                          {0, 110}, art::kHookMasterPictureSize);
    ui::AddImage(ui::Element(b.scene, holder, "Picture", anchor::kCenter, {0, 0},
                             art::kHookMasterPictureSize),
                 store.hookMasterPicture, false);
    auto& bob = holder.AddComponent<eng::Animator>();
    bob.SetController(art::HookMasterPictureAnimation());
    bob.SetEnabled(false);
    b.gm.hookMasterImageAnimator = &bob;

    ui::AddLabel(ui::Element(b.scene, panel, "Line", anchor::kCenter, {0, -110}, {880, 50}),
                 "A golden hook for the master of the rope", 38);
    b.gm.hookMasterImage = &ui::AddLabel(
        ui::Element(b.scene, panel, "Offer", anchor::kCenter, {0, kOfferY}, {880, 50}),
        "Yours for " + std::to_string(kHookMasterPrice) + " gems", 40, pal::kGoldLight);

    ui::PlateParts buy =
        ui::PlateButton(b.scene, panel, "Purchase", anchor::kCenter, {0, kPurchaseY},
                        art::kHookMasterPlateSize, store.hookMasterPlate, "    BUY", 60);
    eng::GameObject& button = buy.button.gameObject();
    b.gm.hookMasterPurchaseCanvases.push_back(&ui::AddGroup(button, true));
    ui::AddImage(ui::Element(b.scene, button, "Gem", anchor::kCenter, {-80, 0}, {72, 72}),
                 b.art.gemIcon, false);
    BuildSparkles(b, button);
    b.gm.hookMasterPurchaseButton = &buy.button;
    auto& shine = button.AddComponent<eng::Shiny>();
    shine.color = eng::Color{1, 0.97f, 0.8f, 1};
    shine.SetEffectFactor(kShineRest);
    button.AddComponent<UIShinyOffsetController>().uiShiny = &shine;

    eng::GameObject& owned =
        ui::Element(b.scene, panel, "Owned", anchor::kCenter, {0, kOwnedY}, {880, 220});
    b.gm.hookMasterPurchaseCanvases.push_back(&ui::AddGroup(owned, false));
    ui::AddImage(ui::Element(b.scene, owned, "Tick", anchor::kCenter, {-110, kPurchaseY - kOwnedY},
                             {90, 90}),
                 store.owned, false);
    ui::AddLabel(
        ui::Element(b.scene, owned, "Text", anchor::kCenter, {50, kPurchaseY - kOwnedY}, {240, 80}),
        "OWNED", 60, pal::kGoldLight);
    ui::AddLabel(
        ui::Element(b.scene, owned, "Line", anchor::kCenter, {0, kOfferY - kOwnedY}, {880, 50}),
        kHookMasterEffect, 40, pal::kGoldLight);

    ui::CornerCloseButton(b.scene, panel, art::kHookMasterPanelSize, b.art.closeButton)
        .onClick.AddListener(eng::Bind(&b.gm, &GameManager::ShowHideHookMasterPanel));
}

}  // namespace game
