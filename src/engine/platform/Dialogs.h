#pragma once
// A message the player must see before the game goes on, such as a failure just before quitting:
// a modal message box in a window. The backend that owns the window installs the presenter;
// without one (headless runs) nothing is shown and the caller's log line is all there is.
#include <functional>
#include <string>

namespace eng {

class Dialogs final {
  public:
    // True when the message was shown.
    using Presenter = std::function<bool(const std::string& title, const std::string& text)>;

    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Blocks until the player closes it; false when there is nothing to show it on or it could
    // not be shown.
    bool ShowError(const std::string& title, const std::string& text) const {
        return presenter_ && presenter_(title, text);
    }

  private:
    Presenter presenter_;
};

}  // namespace eng
