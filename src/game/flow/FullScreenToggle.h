#pragma once
// A button that switches between full screen and the window through the platform's WindowMode,
// its picture showing which of the two it would go to now: the menu's round toggle and the
// settings screen's switch. It follows the mode however it changes (F11, the window manager, a
// browser leaving full screen on its own).
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace eng {
class Image;
}

namespace game {

class FullScreenToggle final : public eng::Component {
    QUILL_COMPONENT(FullScreenToggle)

    eng::Ref<eng::Image> image;
    eng::Sprite windowSprite;      // shown in a window
    eng::Sprite fullScreenSprite;  // shown in full screen
    bool fullScreen = false;       // the mode the picture shows

    void Start() override;
    void Update() override;
    // The settings screen is open over the pause screen too.
    bool UpdatesWhilePaused() const override { return true; }
    // Bound to the button: asks for the other mode.
    void Toggle();

    static void Describe(eng::Schema<FullScreenToggle>& s);

  private:
    void Sync();
};

}  // namespace game
