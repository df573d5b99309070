#pragma once
// A tiny music sequencer: parts of notes, written as short text patterns, rendered side by side
// into one sound that loops without a seam.
//
//   Part lead{Wave::Square, {0.01f, 0.1f, 0.5f, 0.08f}, 0.25f, ParseNotes("E4 G4 A4:2 - G4 E4:2")};
//   Part bass{Wave::Triangle, {0.01f, 0.1f, 0.8f, 0.1f}, 0.4f, ParseNotes("A2:4 F2:4")};
//   ClipRef theme = Sequence({lead, bass}, 120).ToClip("theme");
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace eng {

struct Note {
    static constexpr int kRest = -1;
    int key = kRest;  // MIDI key number: 60 is middle C (C4), 69 is A4 (440 Hz)
    float beats = 1;
    float velocity = 1;
};

struct Part {
    Wave wave = Wave::Square;
    Adsr envelope;  // applied to each note within the note's own time
    float gain = 0.3f;
    std::vector<Note> notes;
    float lowPassHz = 0;  // 0: unfiltered
};

// Space-separated notes: a name (C D E F G A B), an optional sharp '#' or flat 'b', an octave
// (0..9), then optionally ':' and a length in beats (default 1). "-" is a rest ("-:2" a long one).
// Throws std::invalid_argument on a malformed note, naming it.
std::vector<Note> ParseNotes(std::string_view pattern);

float KeyToHz(int key);
float Beats(const std::vector<Note>& notes);

// Every part rendered at `bpm` and mixed. A part shorter than the longest repeats to fill it
// (give the longest a length that the others divide). Each note ends in silence within its own
// time, so the result can loop.
Synth Sequence(const std::vector<Part>& parts, float bpm);

}  // namespace eng
