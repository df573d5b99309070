#pragma once
// Sound design in code: every sound of the game is built from oscillators, noise and sweeps,
// shaped by envelopes and filters, and mixed. Pure arithmetic on float samples at the clip rate,
// so the same recipe gives the same samples on every machine.
//
//   ClipRef jump = Synth::Sweep(Wave::Square, 220, 660, 0.18f)
//                      .LowPass(3000).Envelope({0.005f, 0.05f, 0.6f, 0.08f}).Gain(0.5f)
//                      .ToClip("jump");
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain as a level of the peak (0..1).
struct Adsr {
    float attack = 0.01f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

class Synth final {
  public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;

    Synth() = default;
    explicit Synth(std::vector<float> samples) : samples_(std::move(samples)) {}

    static Synth Silence(float seconds);
    static Synth Tone(Wave wave, float hz, float seconds);
    // A glide between two pitches, even in pitch (the frequency changes exponentially).
    static Synth Sweep(Wave wave, float fromHz, float toHz, float seconds);
    // White noise; the same seed gives the same noise.
    static Synth Noise(float seconds, uint32_t seed);

    // Rises from 0 to the peak over the attack, falls to the sustain level over the decay, and
    // fades to 0 over the last `release` seconds, so the sound always ends in silence.
    Synth& Envelope(const Adsr& env);
    // One-pole filters: cheap, gentle slopes, enough to soften or thin a sound.
    Synth& LowPass(float cutoffHz);
    Synth& HighPass(float cutoffHz);
    Synth& Gain(float gain);
    // Soft clipping (tanh) of the peak-normalised sound at `drive` times its level, scaled back to
    // its peak: the quieter parts come up towards the loud ones, so a short sound carries at a low
    // volume. Silence stays silent.
    Synth& Saturate(float drive);
    // Scales so that the loudest sample reaches `peak` (a silent sound stays silent).
    Synth& Normalize(float peak = 1);
    // Adds `other`, scaled, starting `atSeconds` in; the sound grows to fit it.
    Synth& Mix(const Synth& other, float gain = 1, float atSeconds = 0);
    Synth& Append(const Synth& other);

    const std::vector<float>& samples() const { return samples_; }
    float seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    float Peak() const;
    ClipRef ToClip(std::string name) const;

    static size_t SampleCount(float seconds);

  private:
    std::vector<float> samples_;
};

}  // namespace eng
