/*
 * Shows the settings screen over one of two others and lets the player rebind keys. Opening it
 * records in overPause which canvas was hidden, and Hide brings that one back. ListenForKey puts a
 * row into waiting, Update then sends the input to Listen, and BindKey refuses the key or passes
 * it to Keep, which saves it and redraws the rows. listeningTo is the state these steps share: at
 * 0 or above a row waits, and the UI focus must leave the keys alone for just that time.
 */
#include "game/flow/SettingsMenu.h"

#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/Schema.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameSettings.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {
constexpr eng::Color kHintColor = eng::Color::Rgb(0xd5dbe6);
constexpr eng::Color kWarningColor = eng::Color::Rgb(0xff8a70);
constexpr const char* kChooseHint = "Choose an action, then press its new key.";
constexpr const char* kPressAnother = "Press another key, or Escape to cancel.";

bool TakesInput(const eng::CanvasGroup* group) {
    return group && group->interactable && group->blocksRaycasts && group->alpha() > 0;
}
void SetShown(const eng::Ref<eng::CanvasGroup>& group, bool shown) {
    if (eng::CanvasGroup* g = group.get()) {
        g->SetAlpha(shown ? 1 : 0);
        g->interactable = shown;
        g->blocksRaycasts = shown;
    }
}
// Does no range check; the index must already be valid, as ListenForKey makes sure before it
// stores one.
const char* Caption(int action) {
    return settings::kKeyBindings[static_cast<size_t>(action)].caption;
}
}  // namespace

bool SettingsMenu::IsOpen() const {
    return TakesInput(settingsCanvas.get());
}

void SettingsMenu::ShowFromMenu() {
    Show(false);
}

void SettingsMenu::ShowFromPause() {
    Show(true);
}

void SettingsMenu::Show(bool fromPause) {
    // Remembered for Hide, which has to bring back the canvas that is hidden here.
    overPause = fromPause;
    SetShown(fromPause ? pauseCanvas : menuCanvas, false);
    SetShown(settingsCanvas, true);
    SetStatus(kChooseHint, false);
    ShowKeys();
    SyncToggleImages();
    if (GameManager* gm = Linker::GetGameManager())
        gm->PlayClickSfx();
}

void SettingsMenu::Hide() {
    // Ends a wait first, or the UI focus would stay without its keys after the screen has closed.
    StopListening();
    SetShown(settingsCanvas, false);
    SetShown(overPause ? pauseCanvas : menuCanvas, true);
    if (GameManager* gm = Linker::GetGameManager())
        gm->PlayClickSfx();
}

void SettingsMenu::Update() {
    if (!IsOpen())
        return;
    SyncToggleImages();
    // Catches settings changed from elsewhere while the screen is open; changes made here redraw
    // the rows through Keep.
    if (keysShown_ != services().settings.revision())
        ShowKeys();
    eng::Input& input = services().input;
    // A waiting row gets the input before the back check below, so one press of Escape ends the
    // wait and a second one closes the screen.
    if (listeningTo >= 0) {
        Listen(input);
        return;
    }
    if (settings::BackPressed(input)) {
        // Taken, so that the pause screen under it does not act on it too.
        input.ConsumeKey(settings::kBackKey);
        input.ConsumePad(settings::kBackPadButton);
        Hide();
    }
}

void SettingsMenu::ListenForKey(int action) {
    if (action < 0 || action >= static_cast<int>(settings::kKeyBindings.size()))
        return;
    // Ends the wait of another row first. It has to precede the lines below, since it clears
    // listeningTo, hands the keys back and writes the general hint over the status.
    StopListening();
    listeningTo = action;
    TakeKeys(true);
    SetStatus(std::string("Press the new key for \"") + Caption(action) + "\".\nEscape cancels.",
              false);
    // Runs after listeningTo is set, so the new row shows the waiting caption and cap.
    ShowKeys();
    if (GameManager* gm = Linker::GetGameManager())
        gm->PlayClickSfx();
}

// Does nothing when no row waits, so Hide, ResetKeys and ListenForKey can call it without asking.
// listeningTo is cleared before ShowKeys, which would otherwise draw the row as still waiting.
void SettingsMenu::StopListening() {
    if (listeningTo < 0)
        return;
    listeningTo = -1;
    TakeKeys(false);
    SetStatus(kChooseHint, false);
    ShowKeys();
}

// Handles one frame of the wait. Back is tested before the pressed keys are read, so a press that
// counts as back cancels and is not bound.
void SettingsMenu::Listen(eng::Input& input) {
    if (settings::BackPressed(input)) {
        input.ConsumeKey(settings::kBackKey);
        input.ConsumePad(settings::kBackPadButton);
        StopListening();
        return;
    }
    // A touch anywhere gives up the wait: a phone has no keys to press.
    if (input.pointerDown) {
        StopListening();
        return;
    }
    if (input.pressedKeys().empty())
        return;
    // One key is taken per frame: of several pressed together, the first in the container's order.
    // It is copied because the key is consumed before it is used.
    const std::string key = *input.pressedKeys().begin();
    input.ConsumeKey(key);
    BindKey(listeningTo, key);
}

// Both refusals return with listeningTo untouched, so the row goes on waiting and the next key
// gets its turn. Only an accepted key ends the wait.
void SettingsMenu::BindKey(int action, const std::string& key) {
    const settings::KeyBinding& binding = settings::kKeyBindings[static_cast<size_t>(action)];
    if (key == eng::WindowMode::kToggleKey) {
        SetStatus(key + " switches between full screen and the window.\n" + kPressAnother, true);
        return;
    }
    if (const settings::KeyBinding* other =
            settings::ActionOnKey(services().settings, key, binding.setting)) {
        SetStatus(key + " is already the key of \"" + other->caption + "\".\n" + kPressAnother,
                  true);
        return;
    }
    // Compared before Keep saves the key; afterwards the two would match for a new key as well,
    // and the message would say "stays on".
    const bool same = settings::BoundKey(services().settings, binding.setting) == key;
    // The wait ends here without StopListening, as Keep writes the status and redraws the rows
    // anyway. It must end before Keep, or the row would still show the waiting caption.
    listeningTo = -1;
    TakeKeys(false);
    Keep({{binding.setting, key}}, std::string("\"") + binding.caption +
                                       (same ? "\" stays on " : "\" is now on ") + key + ".");
}

// Collects the defaults of all actions and saves them in one call, so there is one status line for
// the whole reset. No check for clashes is made here, unlike in BindKey.
void SettingsMenu::ResetKeys() {
    StopListening();
    std::vector<std::pair<std::string, nlohmann::json>> defaults;
    for (const settings::KeyBinding& binding : settings::kKeyBindings)
        defaults.emplace_back(binding.setting, binding.defaultKey);
    Keep(defaults, "Every action has its default key again.");
    if (GameManager* gm = Linker::GetGameManager())
        gm->PlayClickSfx();
}

void SettingsMenu::ToggleGhost() {
    const bool show = !services().settings.GetBool(settings::kGhost);
    // Passes its own failure text, because the default one of Keep speaks of keys.
    Keep({{settings::kGhost, show}},
         show ? "Runs show your best run's ghost." : "Runs show no ghost.",
         "The ghost's switch holds until the game closes: the settings file could not be "
         "written.");
    // Turns the switch in the same call instead of at the next Update.
    SyncToggleImages();
    if (GameManager* gm = Linker::GetGameManager())
        gm->PlayClickSfx();
}

// Saves the values and reports the outcome: the error itself goes to the log, while the player
// reads `unwritten`. The rows are redrawn in both cases, from what the settings hold after the
// attempt.
void SettingsMenu::Keep(const std::vector<std::pair<std::string, nlohmann::json>>& values,
                        const std::string& done, const std::string& unwritten) {
    if (const auto error = services().settings.Save(values)) {
        eng::LogLine(*error);
        SetStatus(unwritten, true);
    } else {
        SetStatus(done, false);
    }
    ShowKeys();
}

// The warning flag is set even without a status text, so it tells of a refusal or a failed save
// either way.
void SettingsMenu::SetStatus(const std::string& text, bool isWarning) {
    warning = isWarning;
    if (eng::Text* status = statusText.get()) {
        status->text = text;
        status->color = isWarning ? kWarningColor : kHintColor;
    }
}

// Redraws every row from the settings and notes their revision, which keeps Update from redrawing
// until the next change. With listeningTo at 2, the third row shows the waiting caption and the
// others their keys. Lists shorter than kKeyBindings and empty entries are skipped.
void SettingsMenu::ShowKeys() {
    keysShown_ = services().settings.revision();
    for (size_t i = 0; i < settings::kKeyBindings.size(); ++i) {
        const bool listening = static_cast<int>(i) == listeningTo;
        if (i < keyTexts.size() && keyTexts[i])
            keyTexts[i]->text = listening ? kListeningCaption
                                          : settings::BoundKey(services().settings,
                                                               settings::kKeyBindings[i].setting);
        if (i < keyCaps.size() && keyCaps[i])
            keyCaps[i]->sprite = listening ? listeningCapSprite : keyCapSprite;
    }
}

// Copies the sprites of the manager's own music and sound buttons, so those images remain the one
// source of that state. The ghost's switch comes first because it needs no manager.
void SettingsMenu::SyncToggleImages() {
    if (ghostSwitchImage)
        ghostSwitchImage->sprite =
            services().settings.GetBool(settings::kGhost) ? switchOnSprite : switchOffSprite;
    GameManager* gm = Linker::GetGameManager();
    if (!gm)
        return;
    if (musicToggleImage && gm->musicButtonImage)
        musicToggleImage->sprite = gm->musicButtonImage->sprite;
    if (soundToggleImage && gm->soundButtonImage)
        soundToggleImage->sprite = gm->soundButtonImage->sprite;
}

// While a row waits, the arrows and Enter are keys to bind, not the focus's.
void SettingsMenu::TakeKeys(bool taken) {
    if (eng::UiSystem* ui = scene().FindSystem<eng::UiSystem>())
        ui->focus().keysTaken = taken;
}

void SettingsMenu::Describe(eng::Schema<SettingsMenu>& s) {
    s.Field("settingsCanvas", &SettingsMenu::settingsCanvas);
    s.Field("menuCanvas", &SettingsMenu::menuCanvas);
    s.Field("pauseCanvas", &SettingsMenu::pauseCanvas);
    s.Field("musicToggleImage", &SettingsMenu::musicToggleImage);
    s.Field("soundToggleImage", &SettingsMenu::soundToggleImage);
    s.Field("keyTexts", &SettingsMenu::keyTexts);
    s.Field("keyCaps", &SettingsMenu::keyCaps);
    s.Field("statusText", &SettingsMenu::statusText);
    s.Field("ghostSwitchImage", &SettingsMenu::ghostSwitchImage);
    s.Field("switchOnSprite", &SettingsMenu::switchOnSprite);
    s.Field("switchOffSprite", &SettingsMenu::switchOffSprite);
    s.Field("keyCapSprite", &SettingsMenu::keyCapSprite);
    s.Field("listeningCapSprite", &SettingsMenu::listeningCapSprite);
    s.Field("listeningTo", &SettingsMenu::listeningTo);
    s.Field("overPause", &SettingsMenu::overPause);
    s.Field("warning", &SettingsMenu::warning);
    s.Operation("ShowFromMenu", &SettingsMenu::ShowFromMenu);
    s.Operation("ShowFromPause", &SettingsMenu::ShowFromPause);
    s.Operation("Hide", &SettingsMenu::Hide);
    s.Operation("IsOpen", &SettingsMenu::IsOpen);
    s.Operation("ListenForKey", &SettingsMenu::ListenForKey);
    s.Operation("StopListening", &SettingsMenu::StopListening);
    s.Operation("ResetKeys", &SettingsMenu::ResetKeys);
    s.Operation("ToggleGhost", &SettingsMenu::ToggleGhost);
}

}  // namespace game
