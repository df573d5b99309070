#pragma once
// Every sound of the game scene, synthesized in code: short envelopes, noise and sweeps for the
// effects, a looping night-time theme for the menu.
#include "engine/audio/AudioClip.h"

namespace eng {
class Services;
}

namespace game::art {

struct GameSounds {
    eng::ClipRef click;       // buttons and toggles
    eng::ClipRef jump;        // the launch and every jump
    eng::ClipRef doubleJump;  // the second jump in the air
    eng::ClipRef arrow;       // the hook striking out
    eng::ClipRef blood;       // a death
    eng::ClipRef gem;         // the gem count changing
    eng::ClipRef flame;       // a flaming arrow setting off beyond the right edge
    eng::ClipRef bat;         // a bat setting off beyond the right edge
    eng::ClipRef theme;       // the menu's music, made to loop without a seam
};

// Synthesized on first use and kept for the run, so a reload of the game scene costs nothing.
const GameSounds& Sounds(eng::Services& services);

// The recipes, one clip each.
eng::ClipRef ClickSound();
eng::ClipRef JumpSound();
eng::ClipRef DoubleJumpSound();
eng::ClipRef ArrowSound();
eng::ClipRef BloodSound();
eng::ClipRef GemSound();
eng::ClipRef FlameSound();
eng::ClipRef BatSound();
eng::ClipRef ThemeMusic();

}  // namespace game::art
