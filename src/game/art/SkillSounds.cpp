// The skills' sounds: the wings, the protections, the hover's slowed time and the dragon.
#include "engine/audio/Synth.h"
#include "game/art/Sounds.h"

namespace game::art {

using eng::Synth;
using eng::Wave;

eng::Synth WingSound() {
    // Three soft wing beats: low noise swells, each a little later and louder, over a rising air.
    Synth air = Synth::Sweep(Wave::Sine, 300, 700, 0.5f);
    air.Envelope({0.05f, 0.2f, 0.3f, 0.2f});
    Synth beat = Synth::Noise(0.12f, 5);
    beat.LowPass(900).Envelope({0.03f, 0.04f, 0.4f, 0.05f});
    air.Gain(0.3f).Mix(beat, 0.6f, 0).Mix(beat, 0.8f, 0.15f).Mix(beat, 1, 0.3f);
    return air.Normalize(0.55f);
}

eng::Synth ForceFieldSound() {
    // A glassy hum that swells and fades: two detuned tones and a shimmer on top.
    Synth hum = Synth::Tone(Wave::Sine, 440, 0.45f);
    hum.Envelope({0.04f, 0.12f, 0.6f, 0.2f});
    Synth beat = Synth::Tone(Wave::Sine, 446, 0.45f);
    beat.Envelope({0.04f, 0.12f, 0.6f, 0.2f});
    Synth shimmer = Synth::Sweep(Wave::Triangle, 1760, 2640, 0.35f);
    shimmer.Envelope({0.02f, 0.1f, 0.3f, 0.15f});
    hum.Mix(beat, 0.8f).Mix(shimmer, 0.25f, 0.05f);
    return hum.Normalize(0.5f);
}

eng::Synth TimeSlowDownSound() {
    // A long falling whoosh, darker as it slows.
    Synth fall = Synth::Sweep(Wave::Saw, 520, 90, 0.9f);
    fall.LowPass(1400).Envelope({0.02f, 0.3f, 0.5f, 0.4f});
    Synth wind = Synth::Noise(0.9f, 17);
    wind.LowPass(700).Envelope({0.1f, 0.3f, 0.4f, 0.4f});
    fall.Mix(wind, 0.5f);
    return fall.Normalize(0.5f);
}

eng::Synth TimeSpeedUpSound() {
    // The slowed time let go: a quick rising whoosh ending bright.
    Synth rise = Synth::Sweep(Wave::Saw, 110, 880, 0.5f);
    rise.LowPass(2600).Envelope({0.03f, 0.15f, 0.6f, 0.15f});
    Synth wind = Synth::Noise(0.5f, 29);
    wind.HighPass(900).Envelope({0.05f, 0.2f, 0.4f, 0.15f});
    rise.Mix(wind, 0.4f);
    return rise.Normalize(0.5f);
}

eng::Synth DragonScreechSound() {
    // A hoarse cry: a falling saw with a harsh upper voice and a rasp of noise.
    Synth cry = Synth::Sweep(Wave::Saw, 820, 430, 0.6f);
    cry.LowPass(3200).Envelope({0.02f, 0.15f, 0.7f, 0.25f});
    Synth upper = Synth::Sweep(Wave::Square, 1240, 610, 0.55f);
    upper.LowPass(4200).Envelope({0.03f, 0.15f, 0.5f, 0.2f});
    Synth rasp = Synth::Noise(0.6f, 31);
    rasp.HighPass(1500).LowPass(5000).Envelope({0.02f, 0.2f, 0.4f, 0.25f});
    cry.Mix(upper, 0.45f).Mix(rasp, 0.35f);
    return cry.Normalize(0.6f);
}

}  // namespace game::art
