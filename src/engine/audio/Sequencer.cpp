/*
 * Turns text patterns into notes, and notes into one mixed buffer. ParseNotes splits the text at
 * spaces and ParseNote reads each token; Sequence then has RenderPart render every part separately
 * before summing them. Lengths stay in beats until rendering, where seconds per beat (0.5 at 120
 * bpm) converts them.
 */
#include "engine/audio/Sequencer.h"
#include "engine/core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

namespace eng {

namespace {
// Semitones above C within an octave; -1 tells ParseNote that the letter is no note name.
int SemitoneOf(char name) {
    switch (name) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

Note ParseNote(std::string_view token) {
    auto fail = [&] { throw std::invalid_argument("bad note \"" + std::string(token) + "\""); };
    Note note;
    std::string_view pitch = token;
    const size_t colon = token.find(':');
    if (colon != std::string_view::npos) {
        pitch = token.substr(0, colon);
        std::string_view length = token.substr(colon + 1);
        if (!ParseNumber(length, note.beats) || !(note.beats > 0))
            fail();
    }
    // The length is already read here, so "-:2" returns a rest of two beats.
    if (pitch == "-")
        return note;
    if (pitch.size() < 2 || SemitoneOf(pitch[0]) < 0)
        fail();
    int semitone = SemitoneOf(pitch[0]);
    size_t at = 1;
    if (pitch[at] == '#' || pitch[at] == 'b') {
        semitone += pitch[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one digit must remain. The size test comes first, so "C#" fails before anything past
    // its end is read.
    if (at + 1 != pitch.size() || pitch[at] < '0' || pitch[at] > '9')
        fail();
    const int octave = pitch[at] - '0';
    // C4 gives (4 + 1) * 12 + 0 = 60 and A4 gives 69. The lowest spelling, "Cb0", gives 11, so no
    // parsed pitch collides with kRest.
    note.key = (octave + 1) * 12 + semitone;
    return note;
}
}  // namespace

std::vector<Note> ParseNotes(std::string_view pattern) {
    std::vector<Note> notes;
    size_t at = 0;
    while (at < pattern.size()) {
        if (pattern[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = pattern.find(' ', at);
        if (end == std::string_view::npos)
            end = pattern.size();
        notes.push_back(ParseNote(pattern.substr(at, end - at)));
        at = end;
    }
    return notes;
}

float KeyToHz(int key) {
    // Twelve keys double the frequency: key 81 is 12 above 69 and gives 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f);
}

float Beats(const std::vector<Note>& notes) {
    float total = 0;
    for (const Note& n : notes)
        total += n.beats;
    return total;
}

namespace {
std::vector<float> RenderPart(const Part& part, double secondsPerBeat) {
    std::vector<float> out(
        Synth::SampleCount(static_cast<float>(Beats(part.notes) * secondsPerBeat)));
    double beat = 0;
    for (const Note& note : part.notes) {
        // Note starts come from the running beat count, so rounding never drifts.
        const size_t start = Synth::SampleCount(static_cast<float>(beat * secondsPerBeat));
        const size_t end =
            Synth::SampleCount(static_cast<float>((beat + note.beats) * secondsPerBeat));
        // Advanced before the rest check, so a rest still takes up its time.
        beat += note.beats;
        if (note.key == Note::kRest)
            continue;
        // The length comes from the two rounded positions, so a note ends where the next begins,
        // without gap or overlap.
        const float seconds = static_cast<float>(end - start) / Synth::kSampleRate;
        Synth tone = Synth::Tone(part.wave, KeyToHz(note.key), seconds);
        if (part.lowPassHz > 0)
            tone.LowPass(part.lowPassHz);
        // The envelope goes last because the filter lags behind its input and would otherwise
        // leave a note's end above silence.
        tone.Envelope(part.envelope);
        const float gain = part.gain * note.velocity;
        const std::vector<float>& s = tone.samples();
        // The second bound drops any sample that rounding would push past the part's buffer.
        for (size_t i = 0; i < s.size() && start + i < out.size(); ++i)
            out[start + i] += gain * s[i];
    }
    return out;
}
}  // namespace

Synth Sequence(const std::vector<Part>& parts, float bpm) {
    const double secondsPerBeat = 60.0 / bpm;
    float longest = 0;
    for (const Part& p : parts)
        longest = std::max(longest, Beats(p.notes));
    const size_t total = Synth::SampleCount(static_cast<float>(longest * secondsPerBeat));

    std::vector<float> mixed(total, 0.0f);
    for (const Part& p : parts) {
        const std::vector<float> s = RenderPart(p, secondsPerBeat);
        // A part without notes has no samples, and the modulo below would divide by zero.
        if (s.empty())
            continue;
        // Under an 8-beat part, a 4-beat part plays twice, while a 3-beat part is cut off during
        // its third pass.
        for (size_t i = 0; i < total; ++i)
            mixed[i] += s[i % s.size()];
    }
    return Synth(std::move(mixed));
}

}  // namespace eng
