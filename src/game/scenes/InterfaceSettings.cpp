// The settings screen, over the menu or the pause screen: the dimmed game behind a wide framed
// card with the title and a close button; on its left the sound (a row for the music and one for
// the effects, each with its toggle, its volume slider and the volume's number), the full-screen
// switch and the gamepad with what each of its buttons does; on its right a row per action with
// its key, the line that says what to do (or why a key was refused) and RESET. Authored hidden.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/art/SettingsArt.h"
#include "game/core/GameSettings.h"
#include "game/flow/FullScreenToggle.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SettingsMenu.h"
#include "game/flow/VolumeSettings.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/UiBuild.h"

namespace game {

namespace {
namespace anchor = ui::anchor;
namespace pal = palette;
using eng::Vec2;

constexpr float kTitleY = 415;
// The close button's centre, 90 units in from the panel's right and top edges.
constexpr Vec2 kCloseAt{art::kSettingsPanelSize.w * 0.5f - 90,
                        art::kSettingsPanelSize.h * 0.5f - 90};
// Shared by the SOUND and KEYS headings, so the two columns start level.
constexpr float kHeadingY = 330;
constexpr Vec2 kHeadingSize{400, 56};
constexpr float kHeadingIndent = 50;  // from its column's left edge
constexpr float kHeadingFontSize = 40;
// The left column: sound, screen and gamepad.
constexpr float kLeftColumn = -860;
// Each row's y places its toggle, slider and number alike. Toggles are 110 tall and the rows 115
// apart, so moving them closer by more than 5 makes the toggles overlap.
constexpr float kMusicRowY = 235;
constexpr float kEffectsRowY = 120;
constexpr float kToggleX = -800;
constexpr float kToggleSize = 110;
constexpr float kSliderX = -440;
constexpr float kSliderHeight = 90;  // taller than the groove, for a finger
constexpr float kValueX = -70;
constexpr Vec2 kValueSize{120, 70};
constexpr float kValueFontSize = 48;
// The screen's row holds two switches: full screen, then the best run's ghost.
constexpr float kScreenRowY = 0;
constexpr Vec2 kScreenLabelSize{250, 70};
// Left edge to centre: -860 + 5 + 125 = -730, so the label starts at -855, level with the left
// edge of the toggles above (-800 - 55).
constexpr Vec2 kScreenLabelAt{kLeftColumn + 5 + kScreenLabelSize.x * 0.5f, kScreenRowY};
constexpr Vec2 kSwitchAt{-490, kScreenRowY};
constexpr Vec2 kGhostLabelSize{160, 70};
// The ghost's label starts at -365, right of the full-screen switch, and its centre works out at
// -365 + 80 = -285.
constexpr Vec2 kGhostLabelAt{-365 + kGhostLabelSize.x * 0.5f, kScreenRowY};
constexpr Vec2 kGhostSwitchAt{-90, kScreenRowY};
constexpr float kGamepadHeadingY = -100;
constexpr Vec2 kGamepadAt{-690, -300};
constexpr float kLegendX = -255;
constexpr float kFirstLegendY = -165;
// Lines are 40 tall, so a step of 42 leaves 2 units between them. Seven lines run from -165 down
// to -165 - 6 * 42 = -417.
constexpr float kLegendStep = 42;
constexpr Vec2 kLegendSize{490, 40};
constexpr float kLegendFontSize = 28;
// The right column: the keys.
constexpr float kRightX = 460;
// The left edge of the key rows, from which the KEYS heading is indented.
constexpr float kRightColumn = kRightX - art::kKeyRowSize.w * 0.5f;
constexpr float kFirstKeyY = 245;
constexpr float kKeyStep = 80;
constexpr float kActionFontSize = 36;
constexpr float kKeyFontSize = 30;
constexpr float kStatusY = -255;
constexpr Vec2 kStatusSize{800, 100};
constexpr float kStatusFontSize = 32;
constexpr float kResetY = -385;

// What the pad's buttons do, beside the buttons the actions have: A also presses the focused
// button and B backs out, as Enter and Escape do.
struct PadLegend {
    // Picks the glyph and, through PadCaption, the action's caption.
    eng::PadButton button;
    // Text added after that caption for what the button does besides its action; empty if there is
    // nothing to add.
    const char* also;
};
// The order here is the order of the lines from the top. The D-pad is not listed, as its line has
// a fixed caption and is added after the loop.
constexpr PadLegend kPadLegend[] = {
    {eng::PadButton::A, " \u00b7 press"},
    {eng::PadButton::B, " \u00b7 back"},
    {eng::PadButton::X, ""},
    {eng::PadButton::LeftShoulder, ""},
    {eng::PadButton::RightShoulder, ""},
    {eng::PadButton::Start, ""},
};
constexpr const char* kFocusLegend = "Move the focus";

// The caption of the first action whose pad button matches, or an empty string if no action uses
// it. Reading the binding table keeps the legend in step with the actions.
std::string PadCaption(eng::PadButton button) {
    for (const settings::KeyBinding& binding : settings::kKeyBindings)
        if (binding.padButton == button)
            return binding.caption;
    return {};
}

// A section's name over its column, whose left edge is `columnLeft`.
void Heading(InterfaceBuilder& b, eng::GameObject& panel, const char* name, float columnLeft,
             float y, const char* text) {
    // For the left column this gives -860 + 50 + 200 = -610, so the text starts at -810.
    const Vec2 at{columnLeft + kHeadingIndent + kHeadingSize.x * 0.5f, y};
    ui::AddLabel(ui::Element(b.scene, panel, name, anchor::kCenter, at, kHeadingSize), text,
                 kHeadingFontSize, pal::kGoldDark, eng::TextAlign::Left);
}

// A 0..100 slider: the groove, the fill up to the value and the knob, which shows the pointer
// over it; and the value's number to its right.
struct VolumeRow {
    // Both members refer to components in the scene, so a row can be returned by value and its
    // references used after the builder ends.
    eng::Slider& slider;
    eng::Text& value;
};
// Builds the row's look and range only; BuildSound hands the slider and the number to
// VolumeSettings and attaches the listener.
VolumeRow BuildVolumeRow(InterfaceBuilder& b, eng::GameObject& panel, const char* name, float y) {
    const Vec2 size{art::kVolumeTrackSize.w, kSliderHeight};
    eng::GameObject& object =
        ui::Element(b.scene, panel, name, anchor::kCenter, {kSliderX, y}, size);
    ui::AddImage(object, eng::Sprite{}, true).color = eng::Color::Clear();  // catches touches
    // The track, fill and knob don't take touches, so a press anywhere in the 90-unit band belongs
    // to the slider's own object.
    ui::AddImage(
        ui::Element(b.scene, object, "Track", anchor::kCenter, {0, 0}, art::kVolumeTrackSize),
        b.art.volumeTrack, false);
    // Anchored at the left middle with zero width: all of its length comes from the distance
    // between its two anchors.
    eng::GameObject& fill = ui::Element(b.scene, object, "Fill", {0, 0.5f}, {0, 0},
                                        {0, static_cast<float>(art::kVolumeTrackSize.h)});
    ui::AddImage(fill, b.art.volumeFill, false);
    eng::GameObject& knob =
        ui::Element(b.scene, object, "Handle", {1, 0.5f}, {0, 0}, art::kVolumeKnobSize);
    eng::Image& knobImage = ui::AddImage(knob, b.art.volumeKnob, false);

    auto& slider = object.AddComponent<eng::Slider>();
    slider.minValue = 0;
    slider.maxValue = settings::kMaxVolume;
    // Keeps the value on whole steps, to suit a number shown without a fraction.
    slider.wholeNumbers = true;
    slider.targetGraphic = &knobImage;
    // With the left anchor at 0, a right anchor at 1 makes the fill cover the full track; at a
    // value of 50 out of 100 it would stand at 0.5.
    auto* fillRect = fill.GetComponent<eng::RectTransform>();
    fillRect->SetAnchorMax({1, 0.5f});  // the slider moves the right end to the value
    slider.fillRect = fillRect;
    slider.handleRect = knob.GetComponent<eng::RectTransform>();
    // The number is a child of the panel, not of the slider, so its x is measured from the panel's
    // centre. "100" is only the text it starts with.
    eng::Text& value = ui::AddLabel(ui::Element(b.scene, panel, std::string(name) + "Value",
                                                anchor::kCenter, {kValueX, y}, kValueSize),
                                    "100", kValueFontSize, pal::kGoldLight);
    return {slider, value};
}

// The toggles call the GameManager, while the sliders go through a VolumeSettings component added
// to the screen's root.
void BuildSound(InterfaceBuilder& b, eng::GameObject& root, eng::GameObject& panel,
                SettingsMenu& menu) {
    Heading(b, panel, "SoundHeading", kLeftColumn, kHeadingY, "SOUND");
    // The image and the button sit on one object, which is why the toggle images can be fetched
    // from the buttons below.
    auto toggle = [&](const char* name, float y, const eng::Sprite& sprite) -> eng::Button& {
        eng::GameObject& object = ui::Element(b.scene, panel, name, anchor::kCenter, {kToggleX, y},
                                              {kToggleSize, kToggleSize});
        ui::AddImage(object, sprite, true);
        return ui::AddButton(object);
    };
    eng::Button& music = toggle("Music", kMusicRowY, b.art.musicOn);
    eng::Button& sound = toggle("Sound", kEffectsRowY, b.art.soundOn);
    menu.musicToggleImage = music.gameObject().GetComponent<eng::Image>();
    menu.soundToggleImage = sound.gameObject().GetComponent<eng::Image>();
    music.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ChangeMusicState));
    sound.onClick.AddListener(eng::Bind(&b.gm, &GameManager::ChangeSoundState));

    auto& volumes = root.AddComponent<VolumeSettings>();
    // The sources are copied out of the GameManager now, so they have to be set there before this
    // screen is built; a later change would not reach this component.
    volumes.themeSource = b.gm.mainThemeSource;
    volumes.sfxSource = b.gm.sfxAudioSource;
    // Records the theme's volume as it stands at build time. Without a theme source the field
    // keeps its default.
    if (b.gm.mainThemeSource)
        volumes.themeVolume = b.gm.mainThemeSource->volume;
    const VolumeRow musicRow = BuildVolumeRow(b, panel, "MusicVolume", kMusicRowY);
    const VolumeRow effectsRow = BuildVolumeRow(b, panel, "EffectsVolume", kEffectsRowY);
    volumes.musicSlider = &musicRow.slider;
    volumes.effectsSlider = &effectsRow.slider;
    volumes.musicValueText = &musicRow.value;
    volumes.effectsValueText = &effectsRow.value;
    // The listeners hold a Ref and test it on each call, so a slider that outlives the component
    // does nothing instead of following a dead pointer.
    const eng::Ref<VolumeSettings> target = &volumes;
    musicRow.slider.onValueChanged.AddListener([target](float v) {
        if (VolumeSettings* t = target.get())
            t->SetMusicVolume(v);
    });
    effectsRow.slider.onValueChanged.AddListener([target](float v) {
        if (VolumeSettings* t = target.get())
            t->SetEffectsVolume(v);
    });
}

// Two switches that look alike but have different owners: full screen has its own FullScreenToggle
// component, the ghost belongs to the SettingsMenu.
void BuildScreen(InterfaceBuilder& b, const art::SettingsSprites& art, eng::GameObject& panel,
                 SettingsMenu& menu) {
    ui::AddLabel(ui::Element(b.scene, panel, "FullScreenLabel", anchor::kCenter, kScreenLabelAt,
                             kScreenLabelSize),
                 "Full screen", 40, eng::Color::White(), eng::TextAlign::Left);
    eng::GameObject& object =
        ui::Element(b.scene, panel, "FullScreen", anchor::kCenter, kSwitchAt, art::kSwitchSize);
    auto& toggle = object.AddComponent<FullScreenToggle>();
    // The image starts with the "off" picture; the component gets both pictures so it can show
    // either state.
    toggle.image = &ui::AddImage(object, art.switchOff, true);
    toggle.windowSprite = art.switchOff;
    toggle.fullScreenSprite = art.switchOn;
    ui::AddButton(object).onClick.AddListener(eng::Bind(&toggle, &FullScreenToggle::Toggle));

    ui::AddLabel(
        ui::Element(b.scene, panel, "GhostLabel", anchor::kCenter, kGhostLabelAt, kGhostLabelSize),
        "Ghost", 40, eng::Color::White(), eng::TextAlign::Left);
    eng::GameObject& ghost =
        ui::Element(b.scene, panel, "Ghost", anchor::kCenter, kGhostSwitchAt, art::kSwitchSize);
    // Starts with the "on" picture. The menu keeps the image and both sprites, since its
    // ToggleGhost handles the press.
    menu.ghostSwitchImage = &ui::AddImage(ghost, art.switchOn, true);
    menu.switchOnSprite = art.switchOn;
    menu.switchOffSprite = art.switchOff;
    ui::AddButton(ghost).onClick.AddListener(eng::Bind(&menu, &SettingsMenu::ToggleGhost));
}

// The pad's picture, and a line per button: its glyph and what it does.
void BuildGamepad(InterfaceBuilder& b, const art::SettingsSprites& art, eng::GameObject& panel) {
    Heading(b, panel, "GamepadHeading", kLeftColumn, kGamepadHeadingY, "GAMEPAD");
    ui::AddImage(
        ui::Element(b.scene, panel, "Gamepad", anchor::kCenter, kGamepadAt, art::kGamepadSize),
        art.gamepad, false);
    // Captured by reference and raised on each call, so the lines stack in call order; the third
    // one lands at -165 - 2 * 42 = -249.
    int row = 0;
    auto line = [&](const std::string& name, eng::PadButton button, const std::string& caption) {
        const float y = kFirstLegendY - kLegendStep * static_cast<float>(row++);
        eng::GameObject& object =
            ui::Element(b.scene, panel, name, anchor::kCenter, {kLegendX, y}, kLegendSize);
        // Anchored to the line's left middle and moved right by half its width, so the glyph's
        // left edge meets the line's. The glyph is picked by the button's enum value, so padGlyphs
        // must be in PadButton order.
        ui::AddImage(ui::Element(b.scene, object, "Glyph", {0, 0.5f},
                                 {art::kPadGlyphSize.w * 0.5f, 0}, art::kPadGlyphSize),
                     art.padGlyphs[static_cast<size_t>(button)], false);
        // The caption starts 14 units after the glyph and takes the rest of the line: for a glyph
        // g wide, 490 - g - 14.
        const float captionLeft = art::kPadGlyphSize.w + 14;
        ui::AddLabel(ui::Element(b.scene, object, "Caption", {0, 0.5f},
                                 {captionLeft + (kLegendSize.x - captionLeft) * 0.5f, 0},
                                 {kLegendSize.x - captionLeft, kLegendSize.y}),
                     caption, kLegendFontSize, eng::Color::White(), eng::TextAlign::Left);
    };
    for (const PadLegend& legend : kPadLegend)
        line(std::string("Pad") + eng::PadButtonCaption(legend.button), legend.button,
             PadCaption(legend.button) + legend.also);
    // One glyph, the up direction, stands for the whole D-pad. This call comes last, so it takes
    // the seventh and lowest line.
    line("PadDpad", eng::PadButton::DpadUp, kFocusLegend);
}

// One row per binding. The whole row is the button, so pressing the action's name works as well as
// pressing the key cap.
void BuildKeys(InterfaceBuilder& b, const art::SettingsSprites& art, eng::GameObject& panel,
               SettingsMenu& menu) {
    Heading(b, panel, "KeysHeading", kRightColumn, kHeadingY, "KEYS");
    menu.keyCapSprite = art.keyCap;
    menu.listeningCapSprite = art.keyCapListening;
    const eng::Ref<SettingsMenu> target = &menu;
    const auto& bindings = settings::kKeyBindings;
    // The index i ties things together: keyCaps[i], keyTexts[i] and the number given to
    // ListenForKey all mean kKeyBindings[i]. Skipping or reordering a push would show a key on the
    // wrong row.
    for (size_t i = 0; i < bindings.size(); ++i) {
        const float y = kFirstKeyY - kKeyStep * static_cast<float>(i);
        eng::GameObject& row = ui::Element(b.scene, panel, bindings[i].action, anchor::kCenter,
                                           {kRightX, y}, art::kKeyRowSize);
        ui::AddImage(row, art.keyRow, true);
        // Puts the cap's right edge 20 units inside the row's.
        const float capX = art::kKeyRowSize.w * 0.5f - 20 - art::kKeyCapSize.w * 0.5f;
        // The 80 units are the 30 left of the label, the 20 right of the cap and a gap of 30
        // between the two.
        const float actionWidth = art::kKeyRowSize.w - art::kKeyCapSize.w - 80;
        ui::AddLabel(ui::Element(b.scene, row, "Action", anchor::kCenter,
                                 {-art::kKeyRowSize.w * 0.5f + 30 + actionWidth * 0.5f, 0},
                                 {actionWidth, 60}),
                     bindings[i].caption, kActionFontSize, eng::Color::White(),
                     eng::TextAlign::Left);
        eng::GameObject& cap =
            ui::Element(b.scene, row, "Cap", anchor::kCenter, {capX, 0}, art::kKeyCapSize);
        menu.keyCaps.push_back(&ui::AddImage(cap, art.keyCap, false));
        menu.keyTexts.push_back(&ui::AddLabel(ui::Stretched(b.scene, cap, "Key"),
                                              bindings[i].defaultKey, kKeyFontSize,
                                              pal::kGoldLight));
        // A copy for the listener to capture by value, since it runs long after the loop variable
        // is gone.
        const int action = static_cast<int>(i);
        ui::AddButton(row).onClick.AddListener([target, action] {
            if (SettingsMenu* m = target.get())
                m->ListenForKey(action);
        });
    }
    // Empty until the SettingsMenu writes to it; it is one line of text shared by all the rows.
    menu.statusText = &ui::AddLabel(
        ui::Element(b.scene, panel, "Status", anchor::kCenter, {kRightX, kStatusY}, kStatusSize),
        "", kStatusFontSize);
    ui::PlateButton(b.scene, panel, "Reset", anchor::kCenter, {kRightX, kResetY},
                    art::kResetPlateSize, art.resetPlate, "RESET", 48)
        .button.onClick.AddListener(eng::Bind(&menu, &SettingsMenu::ResetKeys));
}
}  // namespace

// Call this after the pause screen is built and after the GameManager has its pregameElementCanvas
// and audio sources, as their pointers are copied here and not looked up again.
SettingsMenu& BuildSettingsScreen(InterfaceBuilder& b, eng::GameObject& canvas,
                                  eng::Button& menuButton, PauseScreen pause) {
    // The local name hides the namespace only for plain uses: before "::" the compiler ignores
    // variables, so art::kSettingsPanelSize still works. b.art is a different set, the interface's
    // shared pictures.
    const art::SettingsSprites& art = art::SettingsArt(b.scene.services());
    eng::GameObject& root = ui::Stretched(b.scene, canvas, "Settings");
    SettingsMenu& menu = root.AddComponent<SettingsMenu>();
    menu.settingsCanvas = &ui::AddGroup(root, false);
    menu.menuCanvas = b.gm.pregameElementCanvas;
    menu.pauseCanvas = pause.menu.pauseCanvas;
    // The link runs both ways: each menu holds the other's canvas group. settingsCanvas must
    // already be filled in above, or the pause menu would get a null pointer.
    pause.menu.settingsCanvas = menu.settingsCanvas;
    // Added before the panel so it lies behind it. It takes touches, which keeps the menu or pause
    // plates underneath from being pressed.
    ui::AddImage(ui::Stretched(b.scene, root, "Dim"), eng::Sprite{}, true).color =
        eng::Color{0, 0, 0, 0.6f};
    eng::GameObject& panel =
        ui::Element(b.scene, root, "Panel", anchor::kCenter, {0, 0}, art::kSettingsPanelSize);
    ui::AddImage(panel, art.panel, true);
    ui::AddLabel(ui::Element(b.scene, panel, "Title", anchor::kCenter, {0, kTitleY}, {800, 100}),
                 "SETTINGS", 72, pal::kGoldLight);
    eng::GameObject& close =
        ui::Element(b.scene, panel, "Close", anchor::kCenter, kCloseAt, art::kCloseButtonSize);
    ui::AddImage(close, b.art.closeButton, true);
    ui::AddButton(close).onClick.AddListener(eng::Bind(&menu, &SettingsMenu::Hide));

    // These calls only fill the panel and the menu's fields; each places its elements by fixed
    // positions, not by what an earlier call built.
    BuildSound(b, root, panel, menu);
    BuildScreen(b, art, panel, menu);
    BuildGamepad(b, art, panel);
    BuildKeys(b, art, panel, menu);

    // Two ways in, one for each screen that can lie underneath, so the SettingsMenu can tell which
    // one it was opened from. The close button uses the same Hide for both.
    menuButton.onClick.AddListener(eng::Bind(&menu, &SettingsMenu::ShowFromMenu));
    pause.settingsButton.onClick.AddListener(eng::Bind(&menu, &SettingsMenu::ShowFromPause));
    return menu;
}

}  // namespace game
