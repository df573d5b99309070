// The pause screen over a run: the run dimmed behind a framed card with the title and the Resume,
// Restart, Menu, Settings and Controls plates; the controls page swaps the plates for the key
// bindings (and the full-screen key) and a Back plate. Authored hidden.
#include "engine/core/Bind.h"
#include "engine/platform/WindowMode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/core/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseMenu.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/UiBuild.h"

namespace game {

namespace {
namespace anchor = ui::anchor;
namespace pal = palette;

// Heights on this card are measured from its centre with up positive, so each further row
// subtracts a step.
constexpr float kTitleY = 400;
constexpr float kFirstPlateY = 236;
constexpr float kPlateStep = 138;
constexpr float kPlateFontSize = 56;
constexpr float kBackY = -375;
constexpr float kFirstBindingY = 270;
constexpr float kBindingStep = 88;
constexpr float kBindingFontSize = 48;
// The caption and key boxes are given by their outer edges, -420 and 420; with widths 540 and 280
// they cover -420 to 120 and 140 to 420, which leaves 20 units between them.
constexpr float kActionLeft = -420;
constexpr float kActionWidth = 540;
constexpr float kKeyWidth = 280;
constexpr float kKeyRight = 420;

// Row 0 is the top plate at 236 and row 4 the last at 236 - 4 * 138 = -316; a sixth plate would
// land at -454.
float PlateRowY(int row) {
    return kFirstPlateY - kPlateStep * static_cast<float>(row);
}

// Hands back the button so the caller can attach its listener. The size is the exit plate's
// whatever picture is passed, so Resume's play plate lines up with the others.
eng::Button& Plate(InterfaceBuilder& b, eng::GameObject& page, const char* name, float y,
                   const eng::Sprite& plate, const char* caption) {
    return ui::PlateButton(b.scene, page, name, anchor::kCenter, {0, y}, art::kExitPlateSize, plate,
                           caption, kPlateFontSize)
        .button;
}

void Title(InterfaceBuilder& b, eng::GameObject& page, const char* text) {
    ui::AddLabel(ui::Element(b.scene, page, "Title", anchor::kCenter, {0, kTitleY}, {800, 100}),
                 text, 72, pal::kGoldLight);
}

// The settings button is returned without a listener, because the SettingsMenu it opens is built
// later; BuildSettingsScreen attaches ShowFromPause to it.
eng::Button& BuildMainPage(InterfaceBuilder& b, PauseMenu& pause, eng::GameObject& card) {
    eng::GameObject& page = ui::Stretched(b.scene, card, "Main");
    // This page starts shown and the controls page hidden, so the card opens on the plates once
    // the root group is shown.
    pause.mainPage = &ui::AddGroup(page, true);
    Title(b, page, "PAUSED");
    Plate(b, page, "Resume", PlateRowY(0), b.art.playPlate, "RESUME")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::Resume));
    Plate(b, page, "Restart", PlateRowY(1), b.art.exitPlate, "RESTART")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::RestartFromPause));
    Plate(b, page, "Menu", PlateRowY(2), b.art.exitPlate, "MENU")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::MenuFromPause));
    eng::Button& settings = Plate(b, page, "Settings", PlateRowY(3), b.art.exitPlate, "SETTINGS");
    // The same method serves this plate and the controls page's Back plate, so it has to swap the
    // pages in both directions.
    Plate(b, page, "Controls", PlateRowY(4), b.art.exitPlate, "CONTROLS")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::ShowHideControlsPage));
    return settings;
}

void BuildControlsPage(InterfaceBuilder& b, PauseMenu& pause, eng::GameObject& card) {
    eng::GameObject& page = ui::Stretched(b.scene, card, "ControlsPage");
    pause.controlsPage = &ui::AddGroup(page, false);
    Title(b, page, "CONTROLS");
    // Returns the key's text so a rebindable row can be registered with the PauseMenu; the
    // full-screen row ignores it. It captures by reference, which holds because it is called only
    // inside this function.
    auto row = [&](const char* name, size_t index, const char* caption,
                   const char* keyName) -> eng::Text& {
        const float y = kFirstBindingY - kBindingStep * static_cast<float>(index);
        eng::GameObject& object =
            ui::Element(b.scene, page, name, anchor::kCenter, {0, y}, art::kLeaderboardRowSize);
        ui::AddImage(object, b.art.leaderboardRow, false);
        // Elements are placed by their centre, so the left edge is turned into one: -420 + 270 =
        // -150.
        ui::AddLabel(ui::Element(b.scene, object, "Action", anchor::kCenter,
                                 {kActionLeft + kActionWidth * 0.5f, 0}, {kActionWidth, 70}),
                     caption, kBindingFontSize, eng::Color::White(), eng::TextAlign::Left);
        return ui::AddLabel(
            ui::Element(b.scene, object, "Key", anchor::kCenter, {kKeyRight - kKeyWidth * 0.5f, 0},
                        {kKeyWidth, 70}),
            keyName, kBindingFontSize, pal::kGoldLight, eng::TextAlign::Right);
    };
    const auto& bindings = settings::kKeyBindings;
    // Texts are pushed in table order, so bindingTexts[i] belongs to kKeyBindings[i]. The
    // full-screen row is added after the loop and not pushed, which keeps the two the same length.
    for (size_t i = 0; i < bindings.size(); ++i) {
        eng::Text& key = row(bindings[i].action, i, bindings[i].caption, bindings[i].defaultKey);
        ui::CaptionBinding(key, bindings[i].setting);
        pause.bindingTexts.push_back(&key);
    }
    // A key of the desktop's own, with no pad button.
    row("FullScreen", bindings.size(), "Full screen / window", eng::WindowMode::kToggleKey);
    Plate(b, page, "Back", kBackY, b.art.exitPlate, "BACK")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::ShowHideControlsPage));
}
}  // namespace

PauseScreen BuildPauseScreen(InterfaceBuilder& b, eng::GameObject& canvas) {
    eng::GameObject& root = ui::Stretched(b.scene, canvas, "Pause");
    // The component comes before the pages, since both store their groups in it and bind their
    // buttons to it.
    PauseMenu& pause = root.AddComponent<PauseMenu>();
    pause.pauseCanvas = &ui::AddGroup(root, false);
    // The dim image goes in before the card so that it lies behind it, and it takes touches so
    // they don't reach what is under the pause screen.
    ui::AddImage(ui::Stretched(b.scene, root, "Dim"), eng::Sprite{}, true).color =
        eng::Color{0, 0, 0, 0.55f};
    eng::GameObject& card =
        ui::Element(b.scene, root, "Panel", anchor::kCenter, {0, 0}, art::kLeaderboardPanelSize);
    ui::AddImage(card, b.art.leaderboardPanel, true);
    eng::Button& settings = BuildMainPage(b, pause, card);
    BuildControlsPage(b, pause, card);
    // Both references name components on scene objects, not locals, so they outlive this call.
    return {pause, settings};
}

}  // namespace game
