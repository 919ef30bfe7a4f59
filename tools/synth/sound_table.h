#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "synth/voice.h"

// The parameter table of every clip the game plays: sound effects and looping music.
namespace cf::synth {

struct Clip {
    std::string name;          // also the WAV file's name
    double volume = 1.0;       // loudness relative to the table's target
    double loopSeconds = 0.0;  // music: the loop's exact length; 0 for a one-shot sound
    std::vector<Voice> voices;
};

struct SoundTable {
    int sampleRate = 44100;
    double loudness = 0.2;  // target RMS of a clip's loudest 50 ms at volume 1
    double ceiling = 0.89;  // no sample exceeds this
    std::vector<Clip> clips;
};

// Reads the whole table; errors name the file and the field ("sounds.json: sounds.coin...").
SoundTable ParseSoundTable(const nlohmann::json& json, const std::string& file);

// Mixes a clip's voices, brings it to its loudness, and fades the ends of one-shot sounds so
// they start and stop without a click. Music wraps its tails round so the loop is seamless.
std::vector<float> RenderClip(const Clip& clip, const SoundTable& table);

}  // namespace cf::synth
