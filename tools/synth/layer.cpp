/*
 * Reads one layer of a sound from JSON and later unfolds it into the voices that are actually
 * played. ParseLayer checks field names, types and ranges through the small helpers, and the first
 * problem throws an error that carries the path of the offending field. ExpandLayer takes the
 * finished layer as a template, fills in start, duration and pitch for one note, and multiplies it
 * by arpeggio and echo. Music calls it once per note and layer, sound effects once per layer with
 * the layer's own values.
 */
#include "synth/layer.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace cf::synth {
namespace {

using nlohmann::json;

[[noreturn]] void Bad(const std::string& where, const std::string& why) {
    throw std::runtime_error(where + ": " + why);
}

// An unknown key is an error rather than ignored, so a misspelt optional field cannot quietly fall
// back to its default. The set is ordered, so the message lists the known names alphabetically.
void CheckKeys(const json& object, const std::string& where, const std::set<std::string>& known) {
    if (!object.is_object()) {
        Bad(where, "expected an object");
    }
    for (const auto& [key, value] : object.items()) {
        if (known.count(key) == 0) {
            std::string list;
            for (const std::string& k : known) {
                list += (list.empty() ? "" : ", ") + k;
            }
            Bad(where, "unknown field '" + key + "' (known: " + list + ")");
        }
    }
}

double Number(const json& object, const std::string& key, const std::string& where, double fallback,
              double low, double high) {
    if (!object.contains(key)) {
        // The fallback skips the range check, so a default may lie outside the limits: cutoffTo
        // falls back to 0 although a given value must be 20 to 20000.
        return fallback;
    }
    const json& value = object.at(key);
    if (!value.is_number()) {
        Bad(where + "." + key, "expected a number");
    }
    const double number = value.get<double>();
    if (number < low || number > high) {
        Bad(where + "." + key, "value " + value.dump() + " is outside " + std::to_string(low) +
                                   " .. " + std::to_string(high));
    }
    return number;
}

double RequiredNumber(const json& object, const std::string& key, const std::string& where,
                      double low, double high) {
    if (!object.contains(key)) {
        Bad(where, "missing field '" + key + "'");
    }
    // The 0.0 is never used, because the key is known to exist by now.
    return Number(object, key, where, 0.0, low, high);
}

Wave ParseWave(const json& value, const std::string& where) {
    // A value that is not a string is turned into its JSON text, which matches none of the names
    // and then shows up in the error.
    const std::string name = value.is_string() ? value.get<std::string>() : value.dump();
    if (name == "sine")
        return Wave::Sine;
    if (name == "square")
        return Wave::Square;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
    if (name == "noise")
        return Wave::Noise;
    Bad(where, "unknown wave '" + name + "' (sine, square, triangle, saw, noise)");
}

FilterType ParseFilterType(const json& value, const std::string& where) {
    const std::string name = value.is_string() ? value.get<std::string>() : value.dump();
    if (name == "lowpass")
        return FilterType::Lowpass;
    if (name == "highpass")
        return FilterType::Highpass;
    if (name == "bandpass")
        return FilterType::Bandpass;
    Bad(where, "unknown filter type '" + name + "' (lowpass, highpass, bandpass)");
}

Modulation ParseModulation(const json& object, const std::string& where, double maxDepth) {
    CheckKeys(object, where, {"rate", "depth"});
    return {RequiredNumber(object, "rate", where, 0.0, 100.0),
            RequiredNumber(object, "depth", where, 0.0, maxDepth)};
}

}  // namespace

// Counts semitones on the MIDI scale, where A4 is 69. "F#4" gives 5 + 1 = 6, then 12 * 5 + 6 = 66,
// three semitones below A4, so about 370 Hz. An accidental may cross the octave: "Cb4" gives 59,
// the same as "B3".
std::optional<double> PitchFrequency(const std::string& name) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain. The length is tested first, so "C#" is refused before the
    // position after the sign is examined as a digit.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') {
        return std::nullopt;
    }
    const int octave = name[i] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

Layer ParseLayer(const json& object, const std::string& where, bool needsPitch, bool needsTiming) {
    CheckKeys(object, where,
              {"wave", "note", "freq", "transpose", "start", "duration", "slide", "slideTime",
               "duty", "gain", "envelope", "filter", "vibrato", "tremolo", "arpeggio", "echo"});
    Layer layer;
    Voice& v = layer.voice;
    if (!object.contains("wave")) {
        Bad(where, "missing field 'wave'");
    }
    v.wave = ParseWave(object.at("wave"), where + ".wave");

    if (object.contains("note") && object.contains("freq")) {
        Bad(where, "give either 'note' or 'freq', not both");
    }
    if (object.contains("note")) {
        const json& note = object.at("note");
        const std::optional<double> f =
            note.is_string() ? PitchFrequency(note.get<std::string>()) : std::nullopt;
        if (!f) {
            Bad(where + ".note", "expected a pitch such as \"C5\" or \"F#4\", got " + note.dump());
        }
        layer.frequency = *f;
    } else if (object.contains("freq")) {
        layer.frequency = Number(object, "freq", where, 440.0, 10.0, 20000.0);
    } else if (needsPitch && v.wave != Wave::Noise) {
        Bad(where, "missing field 'note' or 'freq'");
    }
    if (layer.frequency) {
        // Without a fixed pitch the voice keeps its default frequency here, and ExpandLayer
        // derives the real one from its noteFrequency argument.
        v.frequency = *layer.frequency;
    }

    if (needsTiming) {
        v.start = Number(object, "start", where, 0.0, 0.0, 30.0);
        v.duration = RequiredNumber(object, "duration", where, 0.0, 30.0);
    } else if (object.contains("start") || object.contains("duration")) {
        // Refused rather than ignored, because ExpandLayer overwrites both values with those of
        // the note.
        Bad(where, "music layers take 'start' and 'duration' from the notes");
    }
    layer.transpose = Number(object, "transpose", where, 0.0, -48.0, 48.0);
    v.slide = Number(object, "slide", where, 0.0, -72.0, 72.0);
    v.slideTime = Number(object, "slideTime", where, 0.0, 0.0, 30.0);
    v.duty = Number(object, "duty", where, 0.5, 0.05, 0.95);
    v.gain = Number(object, "gain", where, 1.0, 0.0, 4.0);

    if (object.contains("envelope")) {
        const json& e = object.at("envelope");
        const std::string at = where + ".envelope";
        CheckKeys(e, at, {"attack", "decay", "sustain", "release"});
        // Passing the current value as the fallback keeps the envelope's own defaults for fields
        // the table leaves out.
        v.envelope.attack = Number(e, "attack", at, v.envelope.attack, 0.0, 10.0);
        v.envelope.decay = Number(e, "decay", at, v.envelope.decay, 0.0, 10.0);
        v.envelope.sustain = Number(e, "sustain", at, v.envelope.sustain, 0.0, 1.0);
        v.envelope.release = Number(e, "release", at, v.envelope.release, 0.0, 10.0);
    }
    if (object.contains("filter")) {
        const json& f = object.at("filter");
        const std::string at = where + ".filter";
        CheckKeys(f, at, {"type", "cutoff", "cutoffTo", "q"});
        if (!f.contains("type")) {
            Bad(at, "missing field 'type'");
        }
        v.filter.type = ParseFilterType(f.at("type"), at + ".type");
        v.filter.cutoff = RequiredNumber(f, "cutoff", at, 20.0, 20000.0);
        v.filter.cutoffTo = Number(f, "cutoffTo", at, 0.0, 20.0, 20000.0);
        v.filter.q = Number(f, "q", at, 0.707, 0.1, 30.0);
    }
    if (object.contains("vibrato")) {
        v.vibrato = ParseModulation(object.at("vibrato"), where + ".vibrato", 12.0);
    }
    if (object.contains("tremolo")) {
        v.tremolo = ParseModulation(object.at("tremolo"), where + ".tremolo", 1.0);
    }
    if (object.contains("arpeggio")) {
        const json& a = object.at("arpeggio");
        const std::string at = where + ".arpeggio";
        CheckKeys(a, at, {"semitones", "step"});
        if (!a.contains("semitones") || !a.at("semitones").is_array() ||
            a.at("semitones").empty()) {
            Bad(at, "'semitones' must be a non-empty list of numbers");
        }
        for (const json& s : a.at("semitones")) {
            if (!s.is_number()) {
                Bad(at + ".semitones", "expected numbers, got " + s.dump());
            }
            layer.arpeggio.push_back(s.get<double>());
        }
        layer.arpeggioStep = RequiredNumber(a, "step", at, 0.001, 5.0);
    }
    if (object.contains("echo")) {
        const json& e = object.at("echo");
        const std::string at = where + ".echo";
        CheckKeys(e, at, {"delay", "feedback", "repeats"});
        layer.echo.delay = RequiredNumber(e, "delay", at, 0.001, 5.0);
        layer.echo.feedback = RequiredNumber(e, "feedback", at, 0.0, 0.95);
        // The cast drops fractions, so 2.9 gives two repeats; the range check before it keeps the
        // result within 1 to 16.
        layer.echo.repeats = static_cast<int>(RequiredNumber(e, "repeats", at, 1.0, 16.0));
    }
    return layer;
}

// Works in two stages: one note per arpeggio offset, then each note together with its echoes.
// Three offsets and two repeats give 3 * 3 = 9 voices.
std::vector<Voice> ExpandLayer(const Layer& layer, double start, double duration,
                               double noteFrequency, std::uint32_t seed) {
    Voice base = layer.voice;
    base.start = start;
    base.duration = duration;
    // A fixed pitch ignores both the note and the transpose. Otherwise 12 semitones double the
    // note's frequency.
    if (!layer.frequency) {
        base.frequency = noteFrequency * std::exp2(layer.transpose / 12.0);
    }

    std::vector<Voice> notes;
    if (layer.arpeggio.empty()) {
        notes.push_back(base);
    } else {
        for (std::size_t i = 0; i < layer.arpeggio.size(); ++i) {
            Voice note = base;
            // Only the start moves; each note keeps the full duration, so notes longer than the
            // step overlap. A step of 0.1 from start 1.0 gives 1.0, 1.1, 1.2.
            note.start = start + static_cast<double>(i) * layer.arpeggioStep;
            note.frequency = base.frequency * std::exp2(layer.arpeggio[i] / 12.0);
            notes.push_back(note);
        }
    }

    std::vector<Voice> voices;
    for (const Voice& note : notes) {
        double gain = note.gain;
        // Round k = 0 is the note itself, so a layer without echo still yields one voice. Gain 1.0
        // with feedback 0.5 and two repeats gives 1.0, 0.5 and 0.25.
        for (int k = 0; k <= layer.echo.repeats; ++k) {
            Voice copy = note;
            copy.start = note.start + k * layer.echo.delay;
            copy.gain = gain;
            // The running count gives the voices of one call different seeds, so noise echoes do
            // not start from the same one.
            copy.seed = seed + static_cast<std::uint32_t>(voices.size()) * 7919u;
            voices.push_back(copy);
            gain *= layer.echo.feedback;
        }
    }
    return voices;
}

}  // namespace cf::synth
