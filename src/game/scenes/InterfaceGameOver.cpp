// The game-over screen: a tinted background, the overlay artwork over it, and a panel with the
// title, the continue offer, the restart and menu buttons and the results line under them. The
// GameManager paints the tint, overlay, title and results for each death; the menu animation
// brings the panel in.
#include "engine/anim/Animator.h"
#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceAnimations.h"
#include "game/art/Palette.h"
#include "game/flow/DimWhenDisabled.h"
#include "game/flow/GameManager.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/UiBuild.h"

namespace game {

namespace {
namespace anchor = ui::anchor;
namespace go = art::game_over;

constexpr eng::Vec2 kPanelOffset{0, -40};
constexpr eng::Vec2 kPanelSize{1100, 760};
constexpr const char* kContinueCaption = "CONTINUE";
constexpr const char* kContinueHintText = "watch an ad";
constexpr float kContinueHintSize = 34;
constexpr float kResultsSize = 44;

}  // namespace

void BuildGameOver(InterfaceBuilder& b, eng::GameObject& canvas) {
    eng::GameObject& screen = ui::Stretched(b.scene, canvas, "GameOver");
    b.gm.gameOverCanvas = &ui::AddGroup(screen, false);
    auto& animator = screen.AddComponent<eng::Animator>();
    animator.SetController(art::GameOverMenuAnimation());
    animator.SetEnabled(false);
    b.gm.gameOverMenuAnimator = &animator;

    b.gm.gameOverBgImage =
        &ui::AddImage(ui::Stretched(b.scene, screen, "Background"), eng::Sprite{}, true);
    b.gm.gameOverBgImage->color = eng::Color{1, 1, 1, 220 / 255.0f};
    b.gm.bgOverlayImage =
        &ui::AddImage(ui::Stretched(b.scene, screen, "Overlay"), b.art.defaultOverlay, false);

    eng::GameObject& panel =
        ui::Element(b.scene, screen, go::kPanel, anchor::kCenter, kPanelOffset, kPanelSize);
    b.gm.gameOverTextImg = &ui::AddImage(ui::Element(b.scene, panel, go::kTitle, anchor::kCenter,
                                                     go::kTitleAt, art::kGameOverTitleSize),
                                         b.art.gameOverTitle, false);

    // The continue offer: the plate's left end carries a "play" badge, so the caption sits right
    // of the centre, with a small line under it saying what the continue costs.
    const ui::PlateParts proceed =
        ui::PlateButton(b.scene, panel, go::kContinue, anchor::kCenter, go::kContinueAt,
                        art::kContinuePlateSize, b.art.continuePlate, kContinueCaption, 66);
    proceed.label.gameObject().GetComponent<eng::RectTransform>()->SetAnchoredPosition({60, 12});
    eng::GameObject& hint = ui::Element(b.scene, proceed.button.gameObject(), go::kContinueHint,
                                        anchor::kCenter, {60, -40}, {440, 40});
    ui::AddLabel(hint, kContinueHintText, kContinueHintSize, palette::kGoldLight);
    b.gm.continueButton = &proceed.button;
    // Once the run's continue is spent, the whole offer greys out, captions too.
    proceed.button.colors.disabledColor = {0.62f, 0.6f, 0.66f, 1};
    auto& dim = proceed.button.gameObject().AddComponent<DimWhenDisabled>();
    dim.button = &proceed.button;
    dim.group = &proceed.button.gameObject().AddComponent<eng::CanvasGroup>();

    eng::Button& restart =
        ui::PlateButton(b.scene, panel, go::kRestart, anchor::kCenter, go::kRestartAt, {480, 144},
                        b.art.playPlate, "RESTART", 62)
            .button;
    eng::Button& menu = ui::PlateButton(b.scene, panel, go::kMenu, anchor::kCenter, go::kMenuAt,
                                        {420, 126}, b.art.exitPlate, "MENU", 56)
                            .button;
    restart.onClick.AddListener(eng::Bind(&b.gm, &GameManager::RestartLevel));
    menu.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ReturnMenu));
    b.gm.resultsText = &ui::AddLabel(
        ui::Element(b.scene, panel, go::kResults, anchor::kCenter, go::kResultsAt, {1000, 64}), "",
        kResultsSize, palette::kGoldLight);

    b.gm.defaultTextSprite = b.art.gameOverTitle;
    b.gm.bloodyTextSprite = b.art.gameOverBloodyTitle;
    b.gm.defaultOverlayArtwork = b.art.defaultOverlay;
    b.gm.bloodOverlayArtwork = b.art.bloodOverlay;
    b.gm.bloodyTrapArtwork = b.art.bloodyTrap;
}

}  // namespace game
