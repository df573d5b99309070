// The pause screen over a run: the run dimmed behind a framed card with the title, Resume,
// Restart, Menu and Controls plates, and a row for the music and one for the effects, each with
// its toggle, its volume slider and the volume's number; the controls page swaps the buttons for
// the key bindings and a Back plate. Authored hidden.
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/core/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/VolumeSettings.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/UiBuild.h"

namespace game {

namespace {
namespace anchor = ui::anchor;
namespace pal = palette;

// Heights are measured from the card's centre with up positive. Both pages stretch over the card,
// so they share this origin.
constexpr float kTitleY = 400;
constexpr float kFirstPlateY = 262;
constexpr float kPlateStep = 138;
constexpr float kPlateFontSize = 56;
constexpr float kBackY = -375;
constexpr float kMusicRowY = -300;
constexpr float kEffectsRowY = -415;
// Each volume row reads left to right: the toggle covers x -455 to -345, the slider is centred at
// -40, and the number covers 270 to 390.
constexpr float kToggleX = -400;
constexpr float kToggleSize = 110;
constexpr float kSliderX = -40;
constexpr float kSliderHeight = 90;  // taller than the groove, for a finger
constexpr float kValueX = 330;
constexpr eng::Vec2 kValueSize{120, 70};
constexpr float kValueFontSize = 48;
constexpr float kFirstBindingY = 270;
constexpr float kBindingStep = 88;
constexpr float kBindingFontSize = 48;
// The action column runs from -420 to 120 and the key column from 140 to 420, which leaves a gap
// of 20 between them.
constexpr float kActionLeft = -420;
constexpr float kActionWidth = 540;
constexpr float kKeyWidth = 280;
constexpr float kKeyRight = 420;

// Rows 0 to 3 give 262, 124, -14 and -152. A fifth plate would land at -290, on top of the music
// row at -300.
float PlateRowY(int row) {
    return kFirstPlateY - kPlateStep * static_cast<float>(row);
}

// Gives every plate the exit plate's size, whichever picture it is passed, so the column stays
// even. It returns the button so that callers can chain the listener.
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

// Returns the page because BuildVolumes adds the sliders to it; being children of this page, they
// show and hide together with the buttons and toggles.
eng::GameObject& BuildMainPage(InterfaceBuilder& b, PauseMenu& pause, eng::GameObject& card) {
    eng::GameObject& page = ui::Stretched(b.scene, card, "Main");
    // Authored visible while the controls page is authored hidden, so this is the page seen when
    // the pause canvas is first shown.
    pause.mainPage = &ui::AddGroup(page, true);
    Title(b, page, "PAUSED");
    Plate(b, page, "Resume", PlateRowY(0), b.art.playPlate, "RESUME")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::Resume));
    Plate(b, page, "Restart", PlateRowY(1), b.art.exitPlate, "RESTART")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::RestartFromPause));
    Plate(b, page, "Menu", PlateRowY(2), b.art.exitPlate, "MENU")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::MenuFromPause));
    Plate(b, page, "Controls", PlateRowY(3), b.art.exitPlate, "CONTROLS")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::ShowHideControlsPage));

    // Puts the image and the button on one object, which is what lets the lines below find the
    // toggle's image through its button.
    auto toggle = [&](const char* name, float y, const eng::Sprite& sprite) -> eng::Button& {
        eng::GameObject& object = ui::Element(b.scene, page, name, anchor::kCenter, {kToggleX, y},
                                              {kToggleSize, kToggleSize});
        ui::AddImage(object, sprite, true);
        return ui::AddButton(object);
    };
    eng::Button& music = toggle("Music", kMusicRowY, b.art.musicOn);
    eng::Button& sound = toggle("Sound", kEffectsRowY, b.art.soundOn);
    pause.musicToggleImage = music.gameObject().GetComponent<eng::Image>();
    pause.soundToggleImage = sound.gameObject().GetComponent<eng::Image>();
    // The toggles call the GameManager, while the plates above call the PauseMenu.
    music.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ChangeMusicState));
    sound.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ChangeSoundState));
    return page;
}

// A 0..100 slider: the groove, the fill up to the value and the knob, which shows the pointer
// over it; and the value's number to its right.
struct VolumeRow {
    // References rather than copies, so even a const VolumeRow gives access to the live components
    // that BuildVolumes wires up.
    eng::Slider& slider;
    eng::Text& value;
};
// Builds the parts first and the slider last, since the slider needs pointers to the fill, the
// knob and the knob's image. The caller connects the listener, and no starting value is set here.
VolumeRow BuildVolumeRow(InterfaceBuilder& b, eng::GameObject& page, const char* name, float y) {
    const eng::Vec2 size{art::kVolumeTrackSize.w, kSliderHeight};
    eng::GameObject& object =
        ui::Element(b.scene, page, name, anchor::kCenter, {kSliderX, y}, size);
    // The track, fill and knob are added without touch handling, so a press anywhere in the
    // 90-high strip reaches the object that carries the slider.
    ui::AddImage(object, eng::Sprite{}, true).color = eng::Color::Clear();  // catches touches
    ui::AddImage(
        ui::Element(b.scene, object, "Track", anchor::kCenter, {0, 0}, art::kVolumeTrackSize),
        b.art.volumeTrack, false);
    // Has no width of its own: it is anchored to the groove's left edge, and its width comes from
    // the distance between its anchors. At a value of 25 out of 100 the right anchor is at 0.25,
    // so a quarter of the groove is filled.
    eng::GameObject& fill = ui::Element(b.scene, object, "Fill", {0, 0.5f}, {0, 0},
                                        {0, static_cast<float>(art::kVolumeTrackSize.h)});
    ui::AddImage(fill, b.art.volumeFill, false);
    eng::GameObject& knob =
        ui::Element(b.scene, object, "Handle", {1, 0.5f}, {0, 0}, art::kVolumeKnobSize);
    eng::Image& knobImage = ui::AddImage(knob, b.art.volumeKnob, false);

    auto& slider = object.AddComponent<eng::Slider>();
    slider.minValue = 0;
    slider.maxValue = settings::kMaxVolume;
    slider.wholeNumbers = true;
    slider.targetGraphic = &knobImage;
    auto* fillRect = fill.GetComponent<eng::RectTransform>();
    fillRect->SetAnchorMax({1, 0.5f});  // the slider moves the right end to the value
    slider.fillRect = fillRect;
    slider.handleRect = knob.GetComponent<eng::RectTransform>();
    // The authored 100 agrees with the fill and knob, which are also authored at the full end.
    eng::Text& value = ui::AddLabel(ui::Element(b.scene, page, std::string(name) + "Value",
                                                anchor::kCenter, {kValueX, y}, kValueSize),
                                    "100", kValueFontSize, pal::kGoldLight);
    return {slider, value};
}

// Reads the audio sources from the GameManager once, so they must be set before the pause screen
// is built. The component sits on the pause root and serves both rows.
void BuildVolumes(InterfaceBuilder& b, eng::GameObject& root, eng::GameObject& page) {
    auto& volumes = root.AddComponent<VolumeSettings>();
    volumes.themeSource = b.gm.mainThemeSource;
    volumes.sfxSource = b.gm.sfxAudioSource;
    // Without a theme source, themeVolume keeps the component's own default.
    if (b.gm.mainThemeSource)
        volumes.themeVolume = b.gm.mainThemeSource->volume;
    // Uses the same heights as the toggles in BuildMainPage, which keeps each slider level with
    // its toggle.
    const VolumeRow music = BuildVolumeRow(b, page, "MusicVolume", kMusicRowY);
    const VolumeRow effects = BuildVolumeRow(b, page, "EffectsVolume", kEffectsRowY);
    volumes.musicSlider = &music.slider;
    volumes.effectsSlider = &effects.slider;
    volumes.musicValueText = &music.value;
    volumes.effectsValueText = &effects.value;
    // The listeners capture this Ref by value and test it on every change, so a slider that moves
    // after the component is gone does nothing.
    const eng::Ref<VolumeSettings> target = &volumes;
    music.slider.onValueChanged.AddListener([target](float v) {
        if (VolumeSettings* t = target.get())
            t->SetMusicVolume(v);
    });
    effects.slider.onValueChanged.AddListener([target](float v) {
        if (VolumeSettings* t = target.get())
            t->SetEffectsVolume(v);
    });
}

// Lists one row for each entry of kKeyBindings, in table order, on a page that shares the card
// with the main one.
void BuildControlsPage(InterfaceBuilder& b, PauseMenu& pause, eng::GameObject& card) {
    eng::GameObject& page = ui::Stretched(b.scene, card, "ControlsPage");
    pause.controlsPage = &ui::AddGroup(page, false);
    Title(b, page, "CONTROLS");
    const auto& bindings = settings::kKeyBindings;
    for (size_t i = 0; i < bindings.size(); ++i) {
        // Rows go down from 270 to 182, 94 and so on. An eighth would land at -346, on the Back
        // plate at -375, so a longer table needs a smaller step.
        const float y = kFirstBindingY - kBindingStep * static_cast<float>(i);
        eng::GameObject& row = ui::Element(b.scene, page, bindings[i].action, anchor::kCenter,
                                           {0, y}, art::kLeaderboardRowSize);
        ui::AddImage(row, b.art.leaderboardRow, false);
        ui::AddLabel(ui::Element(b.scene, row, "Action", anchor::kCenter,
                                 {kActionLeft + kActionWidth * 0.5f, 0}, {kActionWidth, 70}),
                     bindings[i].caption, kBindingFontSize, eng::Color::White(),
                     eng::TextAlign::Left);
        eng::Text& key = ui::AddLabel(
            ui::Element(b.scene, row, "Key", anchor::kCenter, {kKeyRight - kKeyWidth * 0.5f, 0},
                        {kKeyWidth, 70}),
            bindings[i].defaultKey, kBindingFontSize, pal::kGoldLight, eng::TextAlign::Right);
        ui::CaptionBinding(key, bindings[i].setting);
        // Pushed in table order, so entry i of bindingTexts belongs to entry i of kKeyBindings.
        pause.bindingTexts.push_back(&key);
    }
    // Bound to the same method as the Controls plate, so that one call must swap the pages in
    // either direction.
    Plate(b, page, "Back", kBackY, b.art.exitPlate, "BACK")
        .onClick.AddListener(eng::Bind(&pause, &PauseMenu::ShowHideControlsPage));
}
}  // namespace

// Adds the PauseMenu first because both page builders store their groups and labels in it. The
// returned reference belongs to a component on the root object and is valid only as long as that
// object lives.
PauseMenu& BuildPauseScreen(InterfaceBuilder& b, eng::GameObject& canvas) {
    eng::GameObject& root = ui::Stretched(b.scene, canvas, "Pause");
    PauseMenu& pause = root.AddComponent<PauseMenu>();
    pause.pauseCanvas = &ui::AddGroup(root, false);
    // Created before the card so that it lies behind it, and it takes touches so that they do not
    // reach what is under the pause screen.
    ui::AddImage(ui::Stretched(b.scene, root, "Dim"), eng::Sprite{}, true).color =
        eng::Color{0, 0, 0, 0.55f};
    eng::GameObject& card =
        ui::Element(b.scene, root, "Panel", anchor::kCenter, {0, 0}, art::kLeaderboardPanelSize);
    ui::AddImage(card, b.art.leaderboardPanel, true);
    // The inner call runs first and creates the main page, which BuildVolumes then fills with the
    // two slider rows.
    BuildVolumes(b, root, BuildMainPage(b, pause, card));
    BuildControlsPage(b, pause, card);
    return pause;
}

}  // namespace game
