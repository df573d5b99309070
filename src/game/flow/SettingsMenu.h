#pragma once
// The settings screen, over the menu or over the pause screen (which it hides while it is open):
// the music's and the effects' toggles and volumes (VolumeSettings), full screen or the window
// (FullScreenToggle), the best run's ghost shown or not (the setting `ghost`), the desktop key of
// each action and the gamepad's buttons. A pressed key row waits for the next key, which becomes
// the action's key and goes into the settings file, unless another action has it (refused, naming
// that action: a swap would change an action the player did not choose) or it is the full-screen
// key; Escape or B, or a touch, stops the wait. RESET gives every action its default key again.
// Escape or B closes the screen when nothing waits.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
class Image;
class Input;
class Text;
}  // namespace eng

namespace game {

class SettingsMenu final : public eng::Component {
    QUILL_COMPONENT(SettingsMenu)

    eng::Ref<eng::CanvasGroup> settingsCanvas;  // the whole screen
    eng::Ref<eng::CanvasGroup> menuCanvas;      // the menu's elements, hidden under it
    eng::Ref<eng::CanvasGroup> pauseCanvas;     // the pause screen, hidden under it
    eng::Ref<eng::Image> musicToggleImage;      // show the menu's toggles' state
    eng::Ref<eng::Image> soundToggleImage;
    std::vector<eng::Ref<eng::Text>> keyTexts;  // each action's key, in kKeyBindings' order
    std::vector<eng::Ref<eng::Image>> keyCaps;  // behind each
    eng::Ref<eng::Text> statusText;             // what to do, or why a key was refused
    eng::Ref<eng::Image> ghostSwitchImage;      // shows whether runs show the ghost
    eng::Sprite switchOnSprite;
    eng::Sprite switchOffSprite;
    eng::Sprite keyCapSprite;
    eng::Sprite listeningCapSprite;  // the cap of the row waiting for a key
    int listeningTo = -1;            // that row's action, -1 for none
    bool overPause = false;          // opened from the pause screen
    bool warning = false;            // the status is a refusal

    static constexpr const char* kListeningCaption = "PRESS A KEY";

    void Update() override;
    bool UpdatesWhilePaused() const override { return true; }

    // Bound to the menu's and the pause screen's settings buttons, and the close button.
    void ShowFromMenu();
    void ShowFromPause();
    void Hide();
    bool IsOpen() const;
    // Bound to each key row: waits for the action's new key (an index into kKeyBindings).
    void ListenForKey(int action);
    void StopListening();
    // Bound to RESET.
    void ResetKeys();
    // Bound to the ghost's switch: runs show the best run's ghost, or stop showing it.
    void ToggleGhost();

    static void Describe(eng::Schema<SettingsMenu>& s);

  private:
    void Show(bool fromPause);
    void Listen(eng::Input& input);
    void BindKey(int action, const std::string& key);
    void Keep(const std::vector<std::pair<std::string, nlohmann::json>>& values,
              const std::string& done, const std::string& unwritten = kKeysUnwritten);
    static constexpr const char* kKeysUnwritten =
        "The keys hold until the game closes: the settings file could not be written.";
    void SetStatus(const std::string& text, bool isWarning);
    void ShowKeys();
    void SyncToggleImages();
    void TakeKeys(bool taken);
    unsigned keysShown_ = 0;  // the settings' revision the key captions show
};

}  // namespace game
