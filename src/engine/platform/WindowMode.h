#pragma once
// Full screen or a window, for the game to ask for and to show. The backend that owns the window
// installs the control; without one (headless runs, tests) the mode is only held, as by a window
// that obeys at once, so the game's toggles behave the same everywhere.
#include <functional>

namespace eng {

class WindowMode final {
  public:
    // The key that switches between the two anywhere in the game.
    static constexpr const char* kToggleKey = "F11";

    struct Control {
        std::function<bool()> isFullscreen;
        // Asks for the mode; false when the platform refused. A browser may take the change only
        // at the player's next touch or key, so the answer can come later: ask isFullscreen.
        std::function<bool(bool fullscreen)> setFullscreen;
    };

    void SetControl(Control control) { control_ = std::move(control); }

    bool fullscreen() const { return control_.isFullscreen ? control_.isFullscreen() : held_; }
    bool SetFullscreen(bool fullscreen) {
        if (!control_.setFullscreen) {
            held_ = fullscreen;
            return true;
        }
        return control_.setFullscreen(fullscreen);
    }
    bool Toggle() { return SetFullscreen(!fullscreen()); }

  private:
    Control control_;
    bool held_ = false;
};

}  // namespace eng
