/*
 * Turns focus changes and key presses into the pause of a run. Update reads the input and calls
 * the same methods the panel's buttons use, and these keep isPaused, the clock's gamePaused and
 * the canvas groups in step. The canvas groups' own flags tell whether a run is on and which page
 * is open. PauseGame and Resume do nothing when the state is already theirs, so a repeated call is
 * harmless.
 */
#include "game/flow/PauseMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"

namespace game {

namespace {
// A missing group counts as taking no input, so an unset reference reads as a closed screen.
bool TakesInput(const eng::CanvasGroup* group) {
    return group && group->interactable && group->blocksRaycasts && group->alpha() > 0;
}
void Show(eng::CanvasGroup* group, bool shown) {
    if (!group)
        return;
    group->SetAlpha(shown ? 1 : 0);
    group->interactable = shown;
    group->blocksRaycasts = shown;
}
}  // namespace

void PauseMenu::Awake() {
    ReadKey();
}

// The key and its revision are stored together, so Update looks the key up again once per settings
// change and not every frame.
void PauseMenu::ReadKey() {
    pauseKey = settings::BoundKey(services().settings, settings::kKeyPause);
    keyRead_ = services().settings.revision();
}

// Pausing alters none of the groups read here, so this can still be true while paused; callers
// test isPaused first.
bool PauseMenu::IsRunOn() const {
    // The game-over screen covers the controls while it fades in, too.
    return TakesInput(controlsCanvas.get()) && !(gameOverCanvas && gameOverCanvas->alpha() > 0);
}

void PauseMenu::Update() {
    const eng::Input& input = services().input;
    // Muting comes before the pause because PauseGame reads mutedByFocus to keep its click silent.
    if (input.focusLost) {
        SetMuted(true);
        if (!isPaused && IsRunOn())
            PauseGame();
    }
    if (input.focusGained)
        SetMuted(false);
    if (keyRead_ != services().settings.revision())
        ReadKey();
    // The open settings screen has the keys to itself. The focus handling stands above this return
    // so that the sound still mutes and comes back there.
    if (TakesInput(settingsCanvas.get()))
        return;
    // Start does what the pause key does; while paused, B backs out as that key does too.
    const bool pausePressed = settings::ActionPressed(input, pauseKey, settings::kKeyPause) ||
                              (isPaused && input.PadPressed(settings::kBackPadButton));
    if (pausePressed) {
        // The controls page is tested before Resume, so from that page the first press goes back
        // to the buttons and the second resumes the run.
        if (isPaused && controlsPage && controlsPage->interactable)
            ShowHideControlsPage();
        else if (isPaused)
            Resume();
        else if (IsRunOn())
            PauseGame();
    }
}

void PauseMenu::OnDestroy() {
    // The pause belongs to this scene's run; the next scene starts running.
    if (isPaused)
        services().time.gamePaused = false;
}

void PauseMenu::PauseGame() {
    if (isPaused)
        return;
    isPaused = true;
    services().time.gamePaused = true;
    Show(pauseCanvas.get(), true);
    // Both pages are set on every pause, since Resume hides only the outer canvas and leaves them
    // as they were.
    Show(mainPage.get(), true);
    Show(controlsPage.get(), false);
    // The player's pause clicks as the screen's buttons do; one for a lost focus stays silent.
    if (GameManager* gm = Linker::GetGameManager(); gm && !mutedByFocus)
        gm->PlayClickSfx();
}

void PauseMenu::Resume() {
    if (!isPaused)
        return;
    isPaused = false;
    services().time.gamePaused = false;
    Show(pauseCanvas.get(), false);
    if (GameManager* gm = Linker::GetGameManager())
        gm->PlayClickSfx();
}

// Leaves isPaused and gamePaused set; OnDestroy clears the clock's flag when this scene goes.
void PauseMenu::RestartFromPause() {
    // The reload starts the next run at once, as the game-over screen's restart does.
    if (GameManager* gm = Linker::GetGameManager())
        gm->RestartLevel();
}

void PauseMenu::MenuFromPause() {
    if (GameManager* gm = Linker::GetGameManager())
        gm->ReturnMenu();
}

void PauseMenu::ShowHideControlsPage() {
    // The page's interactable flag serves as the record of which page is open, and the two groups
    // are then set to opposite states.
    const bool showPage = !(controlsPage && controlsPage->interactable);
    Show(controlsPage.get(), showPage);
    Show(mainPage.get(), !showPage);
    if (GameManager* gm = Linker::GetGameManager())
        gm->PlayClickSfx();
}

void PauseMenu::SetMuted(bool muted) {
    mutedByFocus = muted;
    for (eng::AudioSource* source : {themeSource.get(), sfxSource.get()})
        if (source)
            source->mute = muted;
}

void PauseMenu::Describe(eng::Schema<PauseMenu>& s) {
    s.Field("pauseCanvas", &PauseMenu::pauseCanvas);
    s.Field("mainPage", &PauseMenu::mainPage);
    s.Field("controlsPage", &PauseMenu::controlsPage);
    s.Field("controlsCanvas", &PauseMenu::controlsCanvas);
    s.Field("gameOverCanvas", &PauseMenu::gameOverCanvas);
    s.Field("settingsCanvas", &PauseMenu::settingsCanvas);
    s.Field("themeSource", &PauseMenu::themeSource);
    s.Field("sfxSource", &PauseMenu::sfxSource);
    s.Field("bindingTexts", &PauseMenu::bindingTexts);
    s.Field("pauseKey", &PauseMenu::pauseKey);
    s.Field("isPaused", &PauseMenu::isPaused);
    s.Field("mutedByFocus", &PauseMenu::mutedByFocus);
    s.Operation("PauseGame", &PauseMenu::PauseGame);
    s.Operation("Resume", &PauseMenu::Resume);
    s.Operation("RestartFromPause", &PauseMenu::RestartFromPause);
    s.Operation("MenuFromPause", &PauseMenu::MenuFromPause);
    s.Operation("ShowHideControlsPage", &PauseMenu::ShowHideControlsPage);
}

}  // namespace game
