#pragma once
// The game scene's interface pictures, drawn in code in the game's palette: the menu, the HUD,
// the touch controls, the game-over screen and the gem pickup sparkle. Sizes are in canvas units
// of the 1920x1080 reference, so each picture is drawn at the size it is shown.
#include "engine/render/Sprite.h"

namespace eng {
class Services;
}

namespace game::art {

// How far a plate's hover glow reaches beyond the plate on each side, in canvas units.
inline constexpr float kHoverMargin = 24;

// The focus highlight of the pad's and the arrows' navigation: a gold outline with a glow, drawn
// nine-sliced around the focused element. Its corners keep kFocusFrameBorder canvas units whole;
// it is laid over the element's rect grown by kFocusFrameMargin on each side, which puts the
// outline just outside the element.
inline constexpr int kFocusFrameSize = 192;
inline constexpr float kFocusFrameGlow = 30;  // from the picture's edge to the outline
inline constexpr float kFocusFrameBorder = 72;
inline constexpr float kFocusFrameMargin = kFocusFrameGlow + 8;

// The size a picture is drawn at, in canvas units; the scene shows it at that size, so nothing is
// stretched.
struct PictureSize {
    int w, h;
    constexpr operator eng::Vec2() const {  // NOLINT: used as a rect size as it stands
        return {static_cast<float>(w), static_cast<float>(h)};
    }
};
inline constexpr PictureSize kPlayPlateSize{600, 180};
inline constexpr PictureSize kExitPlateSize{440, 132};
inline constexpr PictureSize kContinuePlateSize{640, 170};
inline constexpr PictureSize kPanelSize{1000, 560};
inline constexpr PictureSize kLeaderboardPanelSize{1100, 1010};
inline constexpr PictureSize kLeaderboardRowSize{960, 66};
inline constexpr PictureSize kCloseButtonSize{120, 120};
inline constexpr PictureSize kFieldFrameSize{760, 120};
inline constexpr PictureSize kWarningPillSize{1100, 120};
inline constexpr PictureSize kTouchControlSize{300, 300};
inline constexpr PictureSize kAttackButtonSize{200, 200};
inline constexpr PictureSize kGameOverTitleSize{1100, 300};
inline constexpr PictureSize kGemOfferSize{200, 200};
inline constexpr PictureSize kGemBubbleSize{150, 96};
inline constexpr PictureSize kVolumeTrackSize{520, 40};
inline constexpr PictureSize kVolumeKnobSize{76, 76};
inline constexpr PictureSize kHintBubbleSize{640, 96};
inline constexpr PictureSize kHintPointerSize{48, 32};

struct InterfaceSprites {
    // Menu.
    eng::Sprite menuBackdrop;  // darkens the view's edges so the menu reads
    eng::Sprite title;         // "QUILLMOOR"
    eng::Sprite playPlate;     // the large green-and-gold button
    eng::Sprite playHover;     // glow drawn over it while the pointer is on it
    eng::Sprite exitPlate;     // the smaller plum button
    eng::Sprite exitHover;
    eng::Sprite storeButton;
    eng::Sprite leaderboardButton;
    eng::Sprite hookMasterButton;
    eng::Sprite gemOfferButton;  // a gem on a play badge: the gem advertisement
    eng::Sprite gemBubble;       // "+500" in a white bubble, tinted by the offer's state
    eng::Sprite musicOn, musicOff, soundOn, soundOff;
    // A volume slider: the groove, the gold filling up to the value, the knob on it.
    eng::Sprite volumeTrack, volumeFill, volumeKnob;
    eng::Sprite ember;  // the menu's rising ambient glow

    // Username panel.
    eng::Sprite panel;       // a framed dark card
    eng::Sprite fieldFrame;  // the text field's background

    // Leaderboard panel.
    eng::Sprite leaderboardPanel;  // a tall framed card
    eng::Sprite leaderboardRow;    // the band behind one row
    eng::Sprite closeButton;

    // HUD.
    eng::Sprite hudPill;  // behind the distance
    eng::Sprite gemIcon;
    eng::Sprite arrowIcon;
    eng::Sprite warningPill;
    eng::Sprite hintBubble;   // behind a first-run hint's caption
    eng::Sprite hintPointer;  // points down from it at the player

    // Touch controls.
    eng::Sprite jumpControl;
    eng::Sprite hookControl;
    eng::Sprite wingSkill;
    eng::Sprite shieldSkill;
    eng::Sprite forceFieldSkill;
    eng::Sprite bowAttack;    // the bow's attack button
    eng::Sprite swordAttack;  // the sword's attack button

    // Game over.
    eng::Sprite gameOverTitle;        // plain
    eng::Sprite gameOverBloodyTitle;  // dripping red
    eng::Sprite defaultOverlay;       // a soft frame over the pale tint
    eng::Sprite bloodOverlay;         // splatters over the dark tint
    eng::Sprite bloodyTrap;           // replaces the world trap that killed the player
    eng::Sprite continuePlate;        // the continue offer, with a "play" badge at its left

    // The focus highlight (kFocusFrameSize square).
    eng::Sprite focusFrame;

    // World.
    eng::Sprite gemSparkle;  // the gem pickup effect, and the spent-gems effect's shards
};

// Drawn on first use and kept for the run, so a reload of the game scene costs nothing.
const InterfaceSprites& InterfaceArt(eng::Services& services);

// Draws every picture afresh.
InterfaceSprites DrawInterfaceArt();

}  // namespace game::art
