/*
 * Checks sound made from code: recipes of tones, sweeps and noise shaped by filters, envelopes and
 * mixing, their conversion to 16-bit clips and WAV bytes, and note text turned into looping music.
 * Synth operations change the samples in place and can be chained, so their order matters. Many
 * checks measure a signal by its peak, its mean level or its rising zero crossings instead of
 * listing samples. Expected counts rest on 44100 samples a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

namespace eng {
namespace {

// One recipe of each kind the game's sounds are built from.
Synth Recipe() {
    // The result is 0.25 seconds long, not 0.2: the noise ends at 0.15, but the triangle outlasts
    // the sweep and Mix grows the sound to fit it.
    Synth s = Synth::Sweep(Wave::Square, 220, 880, 0.2f);
    s.Mix(Synth::Noise(0.1f, 42).HighPass(1500), 0.3f, 0.05f)
        .Mix(Synth::Tone(Wave::Triangle, 110, 0.25f), 0.5f)
        .LowPass(4000)
        .Envelope({0.01f, 0.05f, 0.6f, 0.05f});
    return s;
}

TEST(Synth, SameRecipeGivesTheSameSamples) {
    // Compared exactly, with no tolerance. For noise the second argument is the seed, so 7 and 8
    // must differ.
    EXPECT_EQ(Recipe().samples(), Recipe().samples());
    EXPECT_EQ(Synth::Noise(0.05f, 7).samples(), Synth::Noise(0.05f, 7).samples());
    EXPECT_NE(Synth::Noise(0.05f, 7).samples(), Synth::Noise(0.05f, 8).samples());
}

TEST(Synth, WavesStayInRangeAndHaveTheirPitch) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        SCOPED_TRACE(static_cast<int>(wave));
        // 441 Hz at 44100 samples a second makes a period exactly 100 samples. The count may be
        // one short, because a wave that starts at zero has no earlier sample to rise from.
        const Synth s = Synth::Tone(wave, 441, 1.0f);
        ASSERT_EQ(s.samples().size(), 44100u);
        EXPECT_LE(s.Peak(), 1.0f);
        EXPECT_GT(s.Peak(), 0.9f);
        // One upward zero crossing per period: 441 in one second.
        int rising = 0;
        for (size_t i = 1; i < s.samples().size(); ++i)
            rising += s.samples()[i - 1] < 0 && s.samples()[i] >= 0;
        EXPECT_NEAR(rising, 441, 1);
    }
}

TEST(Synth, NoiseCoversTheFullRangeAroundZero) {
    const Synth n = Synth::Noise(1.0f, 3);
    double sum = 0;
    for (float v : n.samples()) {
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 44100 independent values between -1 and 1 has a standard deviation below 0.005,
    // so 0.02 leaves ample room.
    EXPECT_NEAR(sum / static_cast<double>(n.samples().size()), 0.0, 0.02);
    EXPECT_GT(n.Peak(), 0.99f);
}

// Counts rises within samples from up to, but not including, to. It starts one after from because
// each sample is compared with the one before.
int RisingCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

TEST(Synth, SweepGlidesFromOnePitchToTheOther) {
    const Synth s = Synth::Sweep(Wave::Sine, 200, 800, 1.0f);
    const size_t tenth = s.samples().size() / 10;
    // Around 200 Hz at the start and 800 Hz at the end, a tenth of a second each.
    EXPECT_NEAR(RisingCrossings(s.samples(), 0, tenth), 21, 3);
    // The ranges fix the pitches at the ends, not the shape of the glide. A linear sweep would
    // give about 23 and 77 crossings, one with equal ratios about 21 and 75, and both pass.
    EXPECT_NEAR(RisingCrossings(s.samples(), s.samples().size() - tenth, s.samples().size()), 77,
                5);
}

struct EnvelopeCase {
    const char* name;
    Adsr env;
    float seconds;
};

TEST(Synth, EnvelopePeaksAtTheEndOfTheAttackAndEndsInSilence) {
    const EnvelopeCase cases[] = {
        {"plucked", {0.01f, 0.1f, 0.5f, 0.1f}, 0.5f},
        {"swell", {0.3f, 0.0f, 1.0f, 0.2f}, 1.0f},
        {"click", {0.0f, 0.02f, 0.0f, 0.0f}, 0.05f},
        {"release longer than the sound", {0.01f, 0.0f, 1.0f, 2.0f}, 0.3f},
    };
    for (const EnvelopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A constant signal shows the envelope itself.
        Synth s(std::vector<float>(Synth::SampleCount(c.seconds), 1.0f));
        s.Envelope(c.env);
        const std::vector<float>& v = s.samples();
        // max_element returns the first of equal maxima, so a sustain level of 1 does not move the
        // peak past the end of the attack.
        const size_t peak = static_cast<size_t>(std::max_element(v.begin(), v.end()) - v.begin());
        const size_t attackEnd = Synth::SampleCount(c.env.attack);
        // Full level is reached only if the release begins after the attack ends. With a 2 second
        // release on a 0.3 second sound it does not, so that case skips these checks.
        if (c.env.release < c.seconds - c.env.attack) {
            EXPECT_NEAR(static_cast<double>(peak), static_cast<double>(attackEnd), 2.0);
            EXPECT_NEAR(v[peak], 1.0f, 1e-3f);
        }
        // Without an attack the envelope starts at full level instead of rising from zero.
        EXPECT_FLOAT_EQ(v.front(), c.env.attack > 0 ? 0.0f : 1.0f);
        EXPECT_EQ(v.back(), 0.0f);
        // Sustain holds between decay and release.
        const size_t sustainAt = Synth::SampleCount(c.env.attack + c.env.decay) + 1;
        const size_t release = Synth::SampleCount(c.env.release);
        // The first test must come first: the sizes are unsigned, and subtracting a longer release
        // would wrap round to a huge number. For "plucked", sample 4852 is checked, well before
        // the release starts at 17640.
        if (release < v.size() && sustainAt < v.size() - release) {
            EXPECT_NEAR(v[sustainAt], c.env.sustain, 1e-3f);
        }
    }
}

// Root mean square from sample from to the end, about 0.707 for a full sine. from must be less
// than the size, or the division has no samples to count.
double Rms(const std::vector<float>& s, size_t from) {
    double sum = 0;
    for (size_t i = from; i < s.size(); ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(s.size() - from));
}

TEST(Synth, FiltersPassTheirBandAndDampTheOther) {
    const size_t settled = 4410;  // skip the filters' first tenth of a second
    const double low = Rms(Synth::Tone(Wave::Sine, 100, 0.5f).samples(), settled);
    const double high = Rms(Synth::Tone(Wave::Sine, 8000, 0.5f).samples(), settled);

    // Each filter is measured against the unfiltered tone over the same stretch: within 5 percent
    // in its band, well below it outside.
    EXPECT_NEAR(Rms(Synth::Tone(Wave::Sine, 100, 0.5f).LowPass(1000).samples(), settled), low,
                0.05 * low);
    EXPECT_LT(Rms(Synth::Tone(Wave::Sine, 8000, 0.5f).LowPass(1000).samples(), settled),
              0.2 * high);
    EXPECT_LT(Rms(Synth::Tone(Wave::Sine, 100, 0.5f).HighPass(2000).samples(), settled), 0.1 * low);
    EXPECT_NEAR(Rms(Synth::Tone(Wave::Sine, 8000, 0.5f).HighPass(500).samples(), settled), high,
                0.05 * high);
    // A constant offset is gone after a high-pass.
    Synth dc(std::vector<float>(44100, 0.5f));
    EXPECT_LT(std::fabs(dc.HighPass(50).samples().back()), 1e-3f);
}

TEST(Synth, SaturationKeepsThePeakAndLiftsTheQuietParts) {
    Synth quiet = Synth::Tone(Wave::Sine, 440, 0.5f);
    // Leaves a tone at a tenth of full level after 441 loud samples. The loud start sets the peak,
    // and Rms from 441 on measures just the quiet part.
    quiet.Gain(0.1f).Mix(Synth::Tone(Wave::Sine, 440, 0.01f));  // a loud first hundredth
    const double before = Rms(quiet.samples(), 441);
    const float peak = quiet.Peak();
    quiet.Saturate(4);
    EXPECT_FLOAT_EQ(quiet.Peak(), peak);
    EXPECT_GT(Rms(quiet.samples(), 441), 3 * before);
    // Silence has a peak of zero to keep, so it must come out as silence.
    EXPECT_EQ(Synth::Silence(0.1f).Saturate(4).Peak(), 0.0f);
}

TEST(Synth, MixPlacesAndGrowsAppendJoins) {
    Synth base(std::vector<float>(10, 1.0f));
    // The offset is in seconds, here five samples' worth. Samples 5 to 9 become 1 + 0.5 * 2 = 2,
    // and the last five lie past the old end, growing the sound to 15.
    base.Mix(Synth(std::vector<float>(10, 0.5f)), 2.0f, 5.0f / Synth::kSampleRate);
    ASSERT_EQ(base.samples().size(), 15u);
    EXPECT_EQ(base.samples()[4], 1.0f);
    EXPECT_EQ(base.samples()[5], 2.0f);
    EXPECT_EQ(base.samples()[14], 1.0f);

    base.Append(Synth(std::vector<float>(3, -1.0f)));
    ASSERT_EQ(base.samples().size(), 18u);
    EXPECT_EQ(base.samples()[15], -1.0f);

    EXPECT_FLOAT_EQ(base.Normalize(0.5f).Peak(), 0.5f);
    EXPECT_EQ(Synth::Silence(0.1f).Normalize().Peak(), 0.0f);
}

TEST(Synth, ClipKeepsTheSamplesAsPcm) {
    const ClipRef clip = Synth(std::vector<float>{0.0f, 0.5f, -1.0f, 2.0f}).ToClip("blip");
    EXPECT_EQ(clip->name(), "blip");
    // Scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384. The 2.0 is clamped to full
    // scale instead of wrapping round.
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{0, 16384, -32767, 32767}));
    EXPECT_FLOAT_EQ(Synth::Silence(0.5f).ToClip("rest")->length(), 0.5f);
}

TEST(AudioClip, EncodesAPlayableWav) {
    const AudioClip clip("tick", {1, -2, 300});
    const std::vector<uint8_t> wav = clip.EncodeWav();
    ASSERT_EQ(wav.size(), 44u + 6u);
    auto text = [&](size_t at) { return std::string(wav.begin() + at, wav.begin() + at + 4); };
    // Reads a little-endian number. The top byte is cast first, so that shifting it by 24 cannot
    // overflow a signed int.
    auto u32 = [&](size_t at) {
        return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 |
               static_cast<uint32_t>(wav[at + 3]) << 24;
    };
    EXPECT_EQ(text(0), "RIFF");
    // The RIFF size leaves out the first 8 bytes: 50 - 8 = 42.
    EXPECT_EQ(u32(4), 42u);
    EXPECT_EQ(text(8), "WAVE");
    EXPECT_EQ(text(12), "fmt ");
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(text(36), "data");
    EXPECT_EQ(u32(40), 6u);
    EXPECT_EQ(wav[44 + 2], 0xfe);  // -2, little-endian two's complement
    EXPECT_EQ(wav[44 + 3], 0xff);
}

TEST(AudioClip, MadeElsewhereHasItsNameAtOnceAndWaitsForItsSamplesOnce) {
    std::promise<ClipRef> made;
    std::shared_future<ClipRef> result = made.get_future().share();
    int waits = 0;
    const AudioClip later("theme", [&] {
        ++waits;
        return result.get();
    });
    EXPECT_EQ(later.name(), "theme");
    // Asking for the name must not call the loader, which would block here because nothing has
    // been made yet.
    EXPECT_EQ(waits, 0);
    // Has to start before length(), which waits on the future until this thread fills it.
    std::thread worker([&made] { made.set_value(Synth::Silence(0.25f).ToClip("made")); });
    EXPECT_FLOAT_EQ(later.length(), 0.25f);
    EXPECT_EQ(later.EncodeWav().size(), 44u + 2u * 11025u);
    worker.join();
    // Both length and EncodeWav needed the samples, yet the loader ran once. The name "made" does
    // not replace the clip's own.
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(later.name(), "theme");
}

TEST(Sequencer, ParsesNotesLengthsAndRests) {
    struct Case {
        const char* text;
        int key;
        float beats;
    };
    // A key is 12 * (octave + 1) plus the semitones above C: A4 is 60 + 9 = 69, Bb3 is 48 + 10 =
    // 58. Without a colon a note lasts one beat.
    const Case cases[] = {{"A4", 69, 1},         {"C4", 60, 1},         {"C#4:2", 61, 2},
                          {"Bb3:0.5", 58, 0.5f}, {"-", Note::kRest, 1}, {"-:3", Note::kRest, 3},
                          {"C0", 12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Note> notes = ParseNotes(c.text);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].key, c.key);
        EXPECT_FLOAT_EQ(notes[0].beats, c.beats);
    }
    EXPECT_EQ(ParseNotes("  E4 G4   A4:2 ").size(), 3u);
    EXPECT_TRUE(ParseNotes("").empty());
    // A note needs a capital from A to G and a one-digit octave; a colon must be followed by a
    // length above zero.
    for (const char* bad : {"H4", "C", "C44", "C4:", "C4:x", "C4:0", "c4", "E#"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseNotes(bad), std::invalid_argument);
    }
}

TEST(Sequencer, KeysArePitchedAroundA440) {
    EXPECT_FLOAT_EQ(KeyToHz(69), 440.0f);
    EXPECT_FLOAT_EQ(KeyToHz(81), 880.0f);
    // Nine semitones below A4: 440 * 2^(-9/12) is about 261.63.
    EXPECT_NEAR(KeyToHz(60), 261.63f, 0.01f);
}

TEST(Sequencer, ThemeFillsTheLongestPartAndLoopsCleanly) {
    // The lead adds up to 8 beats and the bass to 4, so the bass is played twice to fill the
    // theme.
    Part lead{Wave::Square, {0.01f, 0.05f, 0.6f, 0.05f}, 0.3f, ParseNotes("E4 G4 A4:2 - G4 E4:2")};
    Part bass{Wave::Triangle, {0.01f, 0.05f, 0.8f, 0.05f}, 0.4f, ParseNotes("A2:2 - F2")};
    const Synth theme = Sequence({lead, bass}, 120);
    // 8 beats at 120 per minute.
    EXPECT_EQ(theme.samples().size(), Synth::SampleCount(4.0f));
    EXPECT_EQ(theme.samples().front(), 0.0f);
    EXPECT_NEAR(theme.samples().back(), 0.0f, 1e-6f);
    EXPECT_EQ(Sequence({lead, bass}, 120).samples(), theme.samples());

    // The bass repeats: its second bar is its first again, heard under the lead's rest (beat 4).
    const Synth bassOnly = Sequence({bass}, 120);
    // The silent 8-beat rest is there just to make the piece longer than the bass, which then has
    // to repeat.
    const Synth bassTwice = Sequence({bass, Part{Wave::Sine, {}, 0, ParseNotes("-:8")}}, 120);
    ASSERT_EQ(bassTwice.samples().size(), 2 * bassOnly.samples().size());
    // Compares every 997th sample of the 88200 in a bar, 89 in all, and expects exact equality.
    for (size_t i = 0; i < bassOnly.samples().size(); i += 997)
        ASSERT_EQ(bassTwice.samples()[i + bassOnly.samples().size()], bassOnly.samples()[i]);

    // A rest is silent.
    const Synth rest = Sequence({Part{Wave::Square, {}, 1, ParseNotes("-:1 A4")}}, 60);
    EXPECT_EQ(Synth(std::vector<float>(rest.samples().begin(),
                                       rest.samples().begin() + Synth::kSampleRate))
                  .Peak(),
              0.0f);
    EXPECT_GT(rest.Peak(), 0.5f);
}

}  // namespace
}  // namespace eng
