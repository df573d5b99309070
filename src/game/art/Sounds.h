#pragma once
// Every sound of the game scene, synthesized in code: short envelopes, noise and sweeps for the
// effects, a looping night-time theme for the menu.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace eng {
class Services;
}

namespace game::art {

struct GameSounds {
    eng::ClipRef click;        // buttons and toggles
    eng::ClipRef jump;         // the launch and every jump
    eng::ClipRef doubleJump;   // the second jump in the air
    eng::ClipRef arrow;        // the hook striking out
    eng::ClipRef bowShot;      // the bow loosing an arrow
    eng::ClipRef swordThrust;  // the sword driven out
    eng::ClipRef blood;        // a death
    eng::ClipRef gem;          // the gem count changing
    eng::ClipRef flame;        // a flaming arrow setting off beyond the right edge
    eng::ClipRef bat;          // a bat setting off beyond the right edge
    eng::ClipRef theme;        // the menu's music, made to loop without a seam
    // The skills (SkillSounds.cpp).
    eng::ClipRef wing;           // wings unfurling: a charge granted, a wing flight starting
    eng::ClipRef forceField;     // a protection humming up or closing
    eng::ClipRef timeSlowDown;   // the world holding its breath as the player hovers
    eng::ClipRef timeSpeedUp;    // and letting go as the dragon takes the player
    eng::ClipRef dragonScreech;  // the dragon arriving and leaving
};

// Kept for the run, so a reload of the game scene costs nothing. The first call starts a worker
// that synthesizes them all (the theme takes longest); the clips are there at once by name, and
// playing one before it is finished waits for it.
const GameSounds& Sounds(eng::Services& services);
// Returns once the worker has made every sound (starting it first if need be): for a measurement
// whose steady part must not share its core with the start-up synthesis.
void AwaitSounds(eng::Services& services);

// The recipes, one sound each.
eng::Synth ClickSound();
eng::Synth JumpSound();
eng::Synth DoubleJumpSound();
eng::Synth ArrowSound();
eng::Synth BowShotSound();
eng::Synth SwordThrustSound();
eng::Synth BloodSound();
eng::Synth GemSound();
eng::Synth FlameSound();
eng::Synth BatSound();
eng::Synth ThemeMusic();
eng::Synth WingSound();
eng::Synth ForceFieldSound();
eng::Synth TimeSlowDownSound();
eng::Synth TimeSpeedUpSound();
eng::Synth DragonScreechSound();

}  // namespace game::art
