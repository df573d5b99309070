#pragma once
// The pause screen of a run. The pause key (or the gamepad's Start) during a run stops the game
// and shows the panel: Resume, Restart, Menu, the settings screen and the controls page. The window
// losing the player's focus pauses a run too and mutes the sound everywhere (the menu and the
// game-over screen only mute); the focus coming back unmutes but leaves the panel up until the
// player resumes. While paused only this, the interface and the sound get per-frame calls.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class AudioSource;
class CanvasGroup;
class Text;
}  // namespace eng

namespace game {

class PauseMenu final : public eng::Component {
    QUILL_COMPONENT(PauseMenu)

    eng::Ref<eng::CanvasGroup> pauseCanvas;     // the whole pause screen
    eng::Ref<eng::CanvasGroup> mainPage;        // its buttons
    eng::Ref<eng::CanvasGroup> controlsPage;    // the bindings, instead of the buttons
    eng::Ref<eng::CanvasGroup> controlsCanvas;  // the run's controls: a run is on while they
    eng::Ref<eng::CanvasGroup> gameOverCanvas;  // take input and the game over is not shown
    eng::Ref<eng::CanvasGroup> settingsCanvas;  // over the panel: the keys are its own then
    eng::Ref<eng::AudioSource> themeSource;     // muted while the window has no focus
    eng::Ref<eng::AudioSource> sfxSource;
    std::vector<eng::Ref<eng::Text>> bindingTexts;  // one per action, in the controls page (each
                                                    // names its key or pad button itself)
    std::string pauseKey;                           // from the settings, again when they change
    bool isPaused = false;
    bool mutedByFocus = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    bool UpdatesWhilePaused() const override { return true; }

    // Bound to the panel's buttons.
    void PauseGame();
    void Resume();
    void RestartFromPause();
    void MenuFromPause();
    void ShowHideControlsPage();

    bool IsRunOn() const;

    static void Describe(eng::Schema<PauseMenu>& s);

  private:
    void SetMuted(bool muted);
    void ReadKey();
    unsigned keyRead_ = 0;  // the settings' revision pauseKey comes from
};

}  // namespace game
