/*
 * Generators build a buffer of samples, and the shaping methods rewrite it in place and return the
 * same object so that calls chain. The order of a chain matters: a filter applied after Envelope
 * can leave the last sample off zero, and Saturate and Normalize measure the peak as it stands
 * when they run. SampleCount converts seconds to samples throughout, so equal durations give equal
 * lengths.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// One period of each wave over phase 0..1, starting at 0 where the wave allows.
float Oscillate(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Climbs from 0 to 1 in the first quarter, falls to -1 by the third, and returns to 0.
            if (phase < 0.25)
                return static_cast<float>(4 * phase);
            if (phase < 0.75)
                return static_cast<float>(2 - 4 * phase);
            return static_cast<float>(4 * phase - 4);
        case Wave::Saw: {
            // The half-period shift makes the ramp start at 0 rather than -1; the jump falls at
            // phase 0.5.
            double shifted = phase + 0.5;
            return static_cast<float>(2 * (shifted - std::floor(shifted)) - 1);
        }
    }
    return 0;
}

// xorshift32: defined here rather than taken from <random>, whose distributions differ between
// standard libraries.
uint32_t NextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
}  // namespace

size_t Synth::SampleCount(float seconds) {
    // Rounds to the nearest sample; zero, negative and NaN durations all give 0.
    return seconds > 0
               ? static_cast<size_t>(std::lround(static_cast<double>(seconds) * kSampleRate))
               : 0;
}

Synth Synth::Silence(float seconds) {
    return Synth(std::vector<float>(SampleCount(seconds), 0.0f));
}

Synth Synth::Tone(Wave wave, float hz, float seconds) {
    return Sweep(wave, hz, hz, seconds);
}

Synth Synth::Sweep(Wave wave, float fromHz, float toHz, float seconds) {
    const size_t n = SampleCount(seconds);
    std::vector<float> out(n);
    // A glide by ratio needs two positive frequencies; otherwise the ratio of 1 holds `fromHz`
    // throughout.
    const double ratio = fromHz > 0 && toHz > 0 ? static_cast<double>(toHz) / fromHz : 1.0;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        out[i] = Oscillate(wave, phase);
        const double progress = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
        // From 220 to 880 Hz the ratio is 4, so halfway gives 220 * 4^0.5 = 440 Hz, one octave up.
        const double hz = fromHz * std::pow(ratio, progress);
        // Adding up phase step by step keeps the wave continuous while the frequency moves;
        // wrapping it keeps it in the 0..1 that Oscillate expects.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
    }
    return Synth(std::move(out));
}

Synth Synth::Noise(float seconds, uint32_t seed) {
    const size_t n = SampleCount(seconds);
    std::vector<float> out(n);
    uint32_t state = seed ? seed : 0x9e3779b9u;  // xorshift never leaves 0
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<float>(NextRandom(state)) / 2147483647.5f - 1.0f;
    return Synth(std::move(out));
}

Synth& Synth::Envelope(const Adsr& env) {
    const size_t n = samples_.size();
    if (n == 0)
        return *this;
    const size_t attack = SampleCount(env.attack);
    const size_t decay = SampleCount(env.decay);
    // Capped at the sound's length so that `n - release` cannot wrap below zero.
    const size_t release = std::min(SampleCount(env.release), n);
    auto level = [&](size_t i) -> float {
        // With a zero attack or decay its branch is never taken, so neither division meets a zero.
        if (i < attack)
            return static_cast<float>(i) / static_cast<float>(attack);
        if (i < attack + decay)
            return 1.0f - (1.0f - env.sustain) * static_cast<float>(i - attack) /
                              static_cast<float>(decay);
        return env.sustain;
    };
    const size_t releaseStart = n - release;
    // The fade starts from whatever level was reached, even in mid-attack or mid-decay, so there
    // is no jump.
    const float releaseFrom = level(releaseStart);
    for (size_t i = 0; i < n; ++i) {
        float g;
        if (i < releaseStart || release == 0) {
            g = level(i);
        } else {
            // Falls to exactly 0 on the last sample.
            const size_t span = n - 1 - releaseStart;
            // The span is 0 when the release is a single sample, which goes straight to silence.
            g = span == 0 ? 0.0f
                          : releaseFrom * static_cast<float>(n - 1 - i) / static_cast<float>(span);
        }
        samples_[i] *= g;
    }
    return *this;
}

Synth& Synth::LowPass(float cutoffHz) {
    // The share of the remaining distance to the input that the output covers per sample: near 0
    // for low cutoffs, nearer 1 for high ones.
    const float a = 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoffHz / kSampleRate);
    float y = 0;
    for (float& s : samples_) {
        y += a * (s - y);
        s = y;
    }
    return *this;
}

Synth& Synth::HighPass(float cutoffHz) {
    const float rc = 1.0f / (static_cast<float>(kTwoPi) * cutoffHz);
    const float dt = 1.0f / kSampleRate;
    const float a = rc / (rc + dt);
    float prevIn = 0, prevOut = 0;
    for (float& s : samples_) {
        // Only changes in the input feed the output, so a constant offset dies away.
        const float out = a * (prevOut + s - prevIn);
        prevIn = s;
        prevOut = out;
        s = out;
    }
    return *this;
}

Synth& Synth::Gain(float gain) {
    for (float& s : samples_)
        s *= gain;
    return *this;
}

Synth& Synth::Saturate(float drive) {
    const float peak = Peak();
    if (peak <= 0 || drive <= 0)
        return *this;
    // Maps the peak back onto itself. With drive 2 and peak 1, a sample of 0.5 becomes tanh(1) /
    // tanh(2), about 0.79.
    const float scale = peak / std::tanh(drive);
    for (float& s : samples_)
        s = scale * std::tanh(drive * s / peak);
    return *this;
}

Synth& Synth::Normalize(float peak) {
    const float current = Peak();
    return current > 0 ? Gain(peak / current) : *this;
}

Synth& Synth::Mix(const Synth& other, float gain, float atSeconds) {
    const size_t start = SampleCount(atSeconds);
    // Grows only when needed, so mixing a short sound into a longer one keeps the longer one's
    // length.
    if (samples_.size() < start + other.samples_.size())
        samples_.resize(start + other.samples_.size(), 0.0f);
    for (size_t i = 0; i < other.samples_.size(); ++i)
        samples_[start + i] += gain * other.samples_[i];
    return *this;
}

Synth& Synth::Append(const Synth& other) {
    samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
    return *this;
}

float Synth::Peak() const {
    float peak = 0;
    for (float s : samples_)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

ClipRef Synth::ToClip(std::string name) const {
    return AudioClip::FromFloat(std::move(name), samples_);
}

}  // namespace eng
