/*
 * Turns the JSON description of a tune into a flat list of voices with absolute start times.
 * ParseMusic first reads the instruments and the patterns into maps by name, then walks each
 * track's sequence, looks both up and expands every pitch of every note through each layer of the
 * instrument. A beat counter per track supplies the start times and at the end proves that the
 * track fills the loop. Errors anywhere throw with the path of the entry, so a Loop is returned
 * only when the whole tune was accepted.
 */
#include "synth/music.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "synth/layer.h"

namespace cf::synth {
namespace {

using nlohmann::json;

[[noreturn]] void Bad(const std::string& where, const std::string& why) {
    throw std::runtime_error(where + ": " + why);
}

struct Instrument {
    std::vector<Layer> layers;
    double gate = 0.9;  // share of a note's length held before the release
    // Stays true only while each layer has its own pitch or is noise; an 'x' hit, which carries no
    // pitch, is allowed only then.
    bool fixedPitch = true;
};

struct Note {
    std::vector<double> frequencies;  // empty for a rest; one 0 entry for a fixed-pitch hit
    double beats = 0.0;
};

std::vector<Note> ParsePattern(const std::string& text, const std::string& where) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|") {
            continue;  // bar lines, for reading only
        }
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) {
            Bad(where, "token '" + token + "' needs the form WHAT:BEATS");
        }
        const std::string what = token.substr(0, colon);
        const std::string beats = token.substr(colon + 1);
        Note note;
        char* end = nullptr;
        note.beats = std::strtod(beats.c_str(), &end);
        // strtod stops at the first character it cannot use, so reaching the terminator shows that
        // the whole text was a number: "1.5" passes, "1.5s" does not. The negated comparison also
        // turns away NaN.
        if (beats.empty() || *end != '\0' || !(note.beats > 0.0)) {
            Bad(where, "token '" + token + "': beats must be a positive number");
        }
        if (what == "x") {
            note.frequencies.push_back(0.0);
        } else if (what != "r") {
            std::size_t from = 0;
            // The bound includes the end of the text so that an empty piece is seen and refused.
            // "C4+E4" yields pieces at 0 and 3, then from becomes 6 and the loop ends; "C4+" comes
            // round once more at 3 with an empty pitch and throws.
            while (from <= what.size()) {
                const std::size_t plus = std::min(what.find('+', from), what.size());
                const std::string pitch = what.substr(from, plus - from);
                const std::optional<double> f = PitchFrequency(pitch);
                if (!f) {
                    Bad(where, "token '" + token + "': '" + pitch +
                                   "' is not a pitch such as C5 or F#4 (or x, r)");
                }
                note.frequencies.push_back(*f);
                from = plus + 1;
            }
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

// One message covers a missing key, a wrong type and a value of zero or less.
double Positive(const json& object, const std::string& key, const std::string& where) {
    if (!object.contains(key) || !object.at(key).is_number() ||
        !(object.at(key).get<double>() > 0)) {
        Bad(where, "'" + key + "' must be a positive number");
    }
    return object.at(key).get<double>();
}

}  // namespace

// The caller has already made sure that music is an object. "volume" is accepted here but not
// read; the caller applies it to the clip.
Loop ParseMusic(const json& music, const std::string& where, std::uint32_t seed) {
    for (const auto& [key, value] : music.items()) {
        if (key != "volume" && key != "tempo" && key != "beatsPerBar" && key != "bars" &&
            key != "instruments" && key != "patterns" && key != "tracks") {
            Bad(where, "unknown field '" + key +
                           "' (known: volume, tempo, beatsPerBar, bars, instruments, patterns, "
                           "tracks)");
        }
    }
    const double tempo = Positive(music, "tempo", where);
    const double beatsPerBar = Positive(music, "beatsPerBar", where);
    const double bars = Positive(music, "bars", where);
    // Four beats per bar and 8 bars make 32 beats; at tempo 120 a beat lasts 0.5 s, so the loop is
    // 16 s long.
    const double loopBeats = beatsPerBar * bars;
    const double secondsPerBeat = 60.0 / tempo;

    std::map<std::string, Instrument> instruments;
    if (!music.contains("instruments") || !music.at("instruments").is_object()) {
        Bad(where, "'instruments' must be an object of named instruments");
    }
    for (const auto& [name, entry] : music.at("instruments").items()) {
        const std::string at = where + ".instruments." + name;
        if (!entry.is_object() || !entry.contains("voices") || !entry.at("voices").is_array()) {
            Bad(at, "needs 'voices', a list of layers");
        }
        Instrument instrument;
        for (const auto& [key, value] : entry.items()) {
            if (key != "voices" && key != "gate") {
                Bad(at, "unknown field '" + key + "' (known: voices, gate)");
            }
        }
        if (entry.contains("gate")) {
            instrument.gate = Positive(entry, "gate", at);
        }
        const json& layers = entry.at("voices");
        for (std::size_t i = 0; i < layers.size(); ++i) {
            Layer layer =
                ParseLayer(layers[i], at + ".voices[" + std::to_string(i) + "]", false, false);
            // A single layer that needs a pitch makes the whole instrument pitched, since a hit
            // sounds all layers at once.
            instrument.fixedPitch = instrument.fixedPitch && (layer.frequency.has_value() ||
                                                              layer.voice.wave == Wave::Noise);
            instrument.layers.push_back(std::move(layer));
        }
        instruments[name] = std::move(instrument);
    }

    std::map<std::string, std::vector<Note>> patterns;
    if (!music.contains("patterns") || !music.at("patterns").is_object()) {
        Bad(where, "'patterns' must be an object of named note strings");
    }
    for (const auto& [name, text] : music.at("patterns").items()) {
        const std::string at = where + ".patterns." + name;
        if (!text.is_string()) {
            Bad(at, "expected a string of notes");
        }
        // Patterns are parsed whether or not a track uses them, so a mistake in an unused one is
        // reported too.
        patterns[name] = ParsePattern(text.get<std::string>(), at);
    }

    Loop loop;
    loop.seconds = loopBeats * secondsPerBeat;
    if (!music.contains("tracks") || !music.at("tracks").is_array()) {
        Bad(where, "'tracks' must be a list");
    }
    const json& tracks = music.at("tracks");
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const json& track = tracks[t];
        const std::string at = where + ".tracks[" + std::to_string(t) + "]";
        if (!track.is_object() || !track.contains("instrument") ||
            !track.at("instrument").is_string() || !track.contains("sequence") ||
            !track.at("sequence").is_array()) {
            Bad(at, "needs 'instrument' (a name) and 'sequence' (a list of pattern names)");
        }
        const std::string instrumentName = track.at("instrument").get<std::string>();
        const auto instrument = instruments.find(instrumentName);
        if (instrument == instruments.end()) {
            Bad(at, "unknown instrument '" + instrumentName + "'");
        }
        const double gain = track.contains("gain") ? Positive(track, "gain", at) : 1.0;

        // Each track counts from the start of the loop, so the tracks sound together rather than
        // one after another.
        double beat = 0.0;
        for (const json& patternName : track.at("sequence")) {
            const std::string name = patternName.is_string() ? patternName.get<std::string>() : "";
            const auto pattern = patterns.find(name);
            if (pattern == patterns.end()) {
                Bad(at, "unknown pattern " + patternName.dump());
            }
            for (const Note& note : pattern->second) {
                // A rest has no frequencies and so adds no voices, but the beat counter below
                // still moves on. The pitches of a chord share the same beat.
                for (double frequency : note.frequencies) {
                    if (frequency == 0.0 && !instrument->second.fixedPitch) {
                        Bad(at, "pattern '" + name + "' has an 'x' hit, but instrument '" +
                                    instrumentName + "' has a layer without a fixed pitch");
                    }
                    for (const Layer& layer : instrument->second.layers) {
                        // The gate shortens the sound, not the spacing: a 2-beat note at tempo 120
                        // takes 1 s, and with gate 0.9 it is held for 0.9 s. The seed depends on
                        // how many voices came before, across all tracks, so inserting a note
                        // changes the seeds of the voices after it.
                        std::vector<Voice> voices = ExpandLayer(
                            layer, beat * secondsPerBeat,
                            note.beats * secondsPerBeat * instrument->second.gate, frequency,
                            seed + static_cast<std::uint32_t>(loop.voices.size()) * 104729u);
                        for (Voice& voice : voices) {
                            // The track gain comes on top of the layer gain and the echo fading
                            // already in the voice.
                            voice.gain *= gain;
                            loop.voices.push_back(voice);
                        }
                    }
                }
                beat += note.beats;
            }
        }
        // Beats are summed as floating point, so thirds or other fractions may miss the total by a
        // hair; the tolerance accepts that. A real mismatch would leave a gap or place notes
        // beyond the loop.
        if (std::abs(beat - loopBeats) > 1e-6) {
            std::ostringstream why;
            why << "track plays " << beat << " beats, the loop is " << loopBeats << " (" << bars
                << " bars of " << beatsPerBar << ")";
            Bad(at, why.str());
        }
    }
    return loop;
}

}  // namespace cf::synth
