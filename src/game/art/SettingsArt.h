#pragma once
// The settings screen's pictures, and the menu's settings and full-screen buttons, in the
// interface's style: the framed card, the key rows with their key caps, the full-screen switch,
// the reset plate and the gamepad with a glyph for each of its buttons. Sizes are canvas units of
// the 1920x1080 reference; each picture is shown at the size it is drawn.
#include <array>

#include "engine/platform/Gamepad.h"
#include "engine/render/Sprite.h"
#include "game/art/InterfaceArt.h"

namespace eng {
class Services;
}

namespace game::art {

inline constexpr PictureSize kSettingsPanelSize{1800, 1000};
inline constexpr PictureSize kSettingsButtonSize{200, 200};
inline constexpr PictureSize kFullScreenToggleSize{160, 160};
inline constexpr PictureSize kKeyRowSize{800, 70};
inline constexpr PictureSize kKeyCapSize{250, 54};
inline constexpr PictureSize kSwitchSize{200, 84};
inline constexpr PictureSize kResetPlateSize{360, 110};
inline constexpr PictureSize kGamepadSize{330, 230};
inline constexpr PictureSize kPadGlyphSize{84, 44};

struct SettingsSprites {
    eng::Sprite settingsButton;       // a gear on the menu's round stone button
    eng::Sprite enterFullScreen;      // the menu's toggle in a window: corners pointing out
    eng::Sprite leaveFullScreen;      // and in full screen: corners pointing in
    eng::Sprite switchOff, switchOn;  // the screen's full-screen switch, knob left or right
    eng::Sprite panel;
    eng::Sprite keyRow;                   // the band behind one action's row
    eng::Sprite keyCap, keyCapListening;  // its key, and the key lit while it waits for one
    eng::Sprite resetPlate;
    eng::Sprite gamepad;  // the pad from above, its buttons in the glyphs' colours
    // One glyph per button, by PadButton; the d-pad's (under DpadUp) stands for all four.
    std::array<eng::Sprite, eng::kPadButtonCount> padGlyphs;
};

// Drawn on first use and kept for the run.
const SettingsSprites& SettingsArt(eng::Services& services);

}  // namespace game::art
