#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "synth/voice.h"

// A layer is one line of a sound's parameter table: a voice template that may repeat itself as
// an arpeggio and echo. Sounds and music instruments are both made of layers.
namespace cf::synth {

struct Echo {
    double delay = 0.0;     // seconds between repeats
    double feedback = 0.0;  // gain of each repeat relative to the one before
    int repeats = 0;
};

struct Layer {
    Voice voice;
    std::optional<double> frequency;  // a fixed pitch (Hz); music layers without it follow the note
    double transpose = 0.0;           // semitones added to a music note
    std::vector<double> arpeggio;     // semitone offsets, each retriggered `arpeggioStep` later
    double arpeggioStep = 0.0;
    Echo echo;
};

// Reads a layer. `where` names it in errors ("sounds.json: sounds.Connect.voices[0]").
// `needsPitch` and `needsTiming` are set for sound effects, whose layers carry their own pitch,
// start and duration; music layers take those from the notes.
Layer ParseLayer(const nlohmann::json& json, const std::string& where, bool needsPitch,
                 bool needsTiming);

// The voices one layer sounds for a note starting at `start` for `duration` seconds at
// `noteFrequency` (ignored when the layer has a fixed pitch). `seed` varies noise per voice.
std::vector<Voice> ExpandLayer(const Layer& layer, double start, double duration,
                               double noteFrequency, std::uint32_t seed);

// "A4" is 440 Hz; accepts C..B, an optional # or b, and an octave from 0 to 9.
std::optional<double> PitchFrequency(const std::string& name);

}  // namespace cf::synth
