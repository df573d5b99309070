// The pause screen over a run: the run dimmed behind a framed card with the title, Resume,
// Restart, Menu and Controls plates and the two sound toggles; the controls page swaps the
// buttons for the key bindings and a Back plate. Authored hidden.
#include "engine/core/Bind.h"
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

constexpr float kTitleY = 400;
constexpr float kFirstPlateY = 225;
constexpr float kPlateStep = 150;
constexpr float kPlateFontSize = 56;
constexpr float kToggleY = -385;
constexpr float kToggleSize = 130;
constexpr float kToggleGap = 95;  // from the card's centre line to each toggle's centre
constexpr float kFirstBindingY = 270;
constexpr float kBindingStep = 88;
constexpr float kBindingFontSize = 48;
constexpr float kActionLeft = -420;
constexpr float kActionWidth = 540;
constexpr float kKeyWidth = 280;
constexpr float kKeyRight = 420;

eng::Button& Plate(InterfaceBuilder& b, eng::GameObject& page, const char* name, int row,
                   const eng::Sprite& plate, const char* caption) {
    const float y = kFirstPlateY - kPlateStep * static_cast<float>(row);
    return ui::PlateButton(b.scene, page, name, anchor::kCenter, {0, y}, art::kExitPlateSize, plate,
                           caption, kPlateFontSize)
        .button;
}

void Title(InterfaceBuilder& b, eng::GameObject& page, const char* text) {
    ui::AddLabel(ui::Element(b.scene, page, "Title", anchor::kCenter, {0, kTitleY}, {800, 100}),
                 text, 72, pal::kGoldLight);
}

void BuildMainPage(InterfaceBuilder& b, PauseMenu& pause, eng::GameObject& card) {
    eng::GameObject& page = ui::Stretched(b.scene, card, "Main");
    pause.mainPage = &ui::AddGroup(page, true);
    Title(b, page, "PAUSED");
    Plate(b, page, "Resume", 0, b.art.playPlate, "RESUME")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::Resume));
    Plate(b, page, "Restart", 1, b.art.exitPlate, "RESTART")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::RestartFromPause));
    Plate(b, page, "Menu", 2, b.art.exitPlate, "MENU")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::MenuFromPause));
    Plate(b, page, "Controls", 3, b.art.exitPlate, "CONTROLS")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::ShowHideControlsPage));

    auto toggle = [&](const char* name, float x, const eng::Sprite& sprite) -> eng::Button& {
        eng::GameObject& object = ui::Element(b.scene, page, name, anchor::kCenter, {x, kToggleY},
                                              {kToggleSize, kToggleSize});
        ui::AddImage(object, sprite, true);
        return ui::AddButton(object);
    };
    eng::Button& music = toggle("Music", -kToggleGap, b.art.musicOn);
    eng::Button& sound = toggle("Sound", kToggleGap, b.art.soundOn);
    pause.musicToggleImage = music.gameObject().GetComponent<eng::Image>();
    pause.soundToggleImage = sound.gameObject().GetComponent<eng::Image>();
    music.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ChangeMusicState));
    sound.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ChangeSoundState));
}

void BuildControlsPage(InterfaceBuilder& b, PauseMenu& pause, eng::GameObject& card) {
    eng::GameObject& page = ui::Stretched(b.scene, card, "ControlsPage");
    pause.controlsPage = &ui::AddGroup(page, false);
    Title(b, page, "CONTROLS");
    const auto& bindings = settings::kKeyBindings;
    for (size_t i = 0; i < bindings.size(); ++i) {
        const float y = kFirstBindingY - kBindingStep * static_cast<float>(i);
        eng::GameObject& row = ui::Element(b.scene, page, bindings[i].action, anchor::kCenter,
                                           {0, y}, art::kLeaderboardRowSize);
        ui::AddImage(row, b.art.leaderboardRow, false);
        ui::AddLabel(ui::Element(b.scene, row, "Action", anchor::kCenter,
                                 {kActionLeft + kActionWidth * 0.5f, 0}, {kActionWidth, 70}),
                     bindings[i].caption, kBindingFontSize, eng::Color::White(),
                     eng::TextAlign::Left);
        pause.bindingTexts.push_back(&ui::AddLabel(
            ui::Element(b.scene, row, "Key", anchor::kCenter, {kKeyRight - kKeyWidth * 0.5f, 0},
                        {kKeyWidth, 70}),
            bindings[i].defaultKey, kBindingFontSize, pal::kGoldLight, eng::TextAlign::Right));
    }
    Plate(b, page, "Back", 4, b.art.exitPlate, "BACK")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::ShowHideControlsPage));
}
}  // namespace

PauseMenu& BuildPauseScreen(InterfaceBuilder& b, eng::GameObject& canvas) {
    eng::GameObject& root = ui::Stretched(b.scene, canvas, "Pause");
    PauseMenu& pause = root.AddComponent<PauseMenu>();
    pause.pauseCanvas = &ui::AddGroup(root, false);
    ui::AddImage(ui::Stretched(b.scene, root, "Dim"), eng::Sprite{}, true).color =
        eng::Color{0, 0, 0, 0.55f};
    eng::GameObject& card =
        ui::Element(b.scene, root, "Panel", anchor::kCenter, {0, 0}, art::kLeaderboardPanelSize);
    ui::AddImage(card, b.art.leaderboardPanel, true);
    BuildMainPage(b, pause, card);
    BuildControlsPage(b, pause, card);
    return pause;
}

}  // namespace game
