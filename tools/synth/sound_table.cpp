/*
 * Parses the whole sound table into clips and renders a clip to samples at an even loudness. Sound
 * effects and music loops both end up as a Clip holding a flat list of voices; a positive
 * loopSeconds is what tells RenderClip to treat a clip as a loop. Rendering mixes the voices,
 * measures the mix, scales it towards the table's loudness and then fades the ends of clips that
 * do not loop. Parsing rejects bad structure early, but a silent clip is found only when it is
 * rendered.
 */
#include "synth/sound_table.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "synth/layer.h"
#include "synth/music.h"

namespace cf::synth {
namespace {

using nlohmann::json;

[[noreturn]] void Bad(const std::string& where, const std::string& why) {
    throw std::runtime_error(where + ": " + why);
}

// A 32-bit FNV-1a hash. The seed depends on the name alone, so adding or moving other clips leaves
// the noise of this one unchanged. The cast gives the same result whether plain char is signed or
// not.
std::uint32_t NameSeed(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// The volume scales the loudness target in RenderClip, not the gain of the voices, so the peak
// ceiling still holds for values above 1.
double Volume(const json& entry, const std::string& where) {
    if (!entry.contains("volume")) {
        return 1.0;
    }
    const json& v = entry.at("volume");
    if (!v.is_number() || v.get<double>() <= 0.0 || v.get<double>() > 2.0) {
        Bad(where + ".volume", "expected a number above 0 and at most 2");
    }
    return v.get<double>();
}

// The name becomes part of the output file name, so separators, dots and spaces are refused.
bool IsClipName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

Clip ParseSound(const std::string& name, const json& entry, const std::string& where) {
    if (!entry.is_object()) {
        Bad(where, "expected an object with 'voices'");
    }
    for (const auto& [key, value] : entry.items()) {
        if (key != "volume" && key != "voices") {
            Bad(where, "unknown field '" + key + "' (known: volume, voices)");
        }
    }
    if (!entry.contains("voices") || !entry.at("voices").is_array() || entry.at("voices").empty()) {
        Bad(where, "'voices' must be a non-empty list of layers");
    }
    Clip clip;
    clip.name = name;
    clip.volume = Volume(entry, where);
    const json& layers = entry.at("voices");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Layer layer =
            ParseLayer(layers[i], where + ".voices[" + std::to_string(i) + "]", true, true);
        // The layer's own start, duration and frequency stand in for a note. The layer index
        // shifts the seed, so two noise layers of one sound start from different seeds.
        const std::vector<Voice> voices =
            ExpandLayer(layer, layer.voice.start, layer.voice.duration, layer.voice.frequency,
                        NameSeed(name) + static_cast<std::uint32_t>(i) * 31u);
        clip.voices.insert(clip.voices.end(), voices.begin(), voices.end());
    }
    return clip;
}

// Largest RMS over 50 ms windows: close to how loud a short sound seems.
double LoudestRms(const std::vector<float>& samples, int sampleRate) {
    // At 48000 Hz the window is 2400 samples and moves on by 480, so neighbouring windows overlap
    // by four fifths.
    const std::size_t window = static_cast<std::size_t>(sampleRate) / 20;
    const std::size_t hop = std::max<std::size_t>(window / 5, 1);
    double loudest = 0.0;
    for (std::size_t from = 0; from < samples.size(); from += hop) {
        const std::size_t to = std::min(from + window, samples.size());
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        // Short clips are measured over a full window so a click is not judged loud.
        loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(window)));
        // Later windows would hold only the tail of this one and could not be louder, so the
        // search can stop.
        if (to == samples.size()) {
            break;
        }
    }
    return loudest;
}

}  // namespace

SoundTable ParseSoundTable(const json& root, const std::string& file) {
    if (!root.is_object()) {
        Bad(file, "expected an object");
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "sampleRate" && key != "loudness" && key != "ceiling" && key != "sounds" &&
            key != "music") {
            Bad(file, "unknown field '" + key +
                          "' (known: sampleRate, loudness, ceiling, sounds, music)");
        }
    }
    SoundTable table;
    if (root.contains("sampleRate")) {
        if (!root.at("sampleRate").is_number_integer() || root.at("sampleRate").get<int>() < 8000) {
            Bad(file + ": sampleRate", "expected a whole number of at least 8000");
        }
        table.sampleRate = root.at("sampleRate").get<int>();
    }
    if (root.contains("loudness")) {
        // A value of the wrong type becomes -1, which the range check below refuses with the same
        // message.
        table.loudness = root.at("loudness").is_number() ? root.at("loudness").get<double>() : -1;
        if (table.loudness <= 0.0 || table.loudness >= 1.0) {
            Bad(file + ": loudness", "expected a number between 0 and 1");
        }
    }
    if (root.contains("ceiling")) {
        table.ceiling = root.at("ceiling").is_number() ? root.at("ceiling").get<double>() : -1;
        if (table.ceiling <= 0.0 || table.ceiling > 1.0) {
            Bad(file + ": ceiling", "expected a number above 0 and at most 1");
        }
    }

    // One set serves both sounds and music, because their clips are written to the same directory
    // and equal names would overwrite each other.
    std::set<std::string> names;
    auto addName = [&](const std::string& name, const std::string& where) {
        if (!IsClipName(name)) {
            Bad(where, "clip names may use only letters, digits and _");
        }
        if (!names.insert(name).second) {
            Bad(where, "clip name '" + name + "' is used twice");
        }
    };
    if (!root.contains("sounds") || !root.at("sounds").is_object()) {
        Bad(file, "'sounds' must be an object of named sounds");
    }
    for (const auto& [name, entry] : root.at("sounds").items()) {
        const std::string where = file + ": sounds." + name;
        addName(name, where);
        table.clips.push_back(ParseSound(name, entry, where));
    }
    if (root.contains("music")) {
        if (!root.at("music").is_object()) {
            Bad(file, "'music' must be an object of named loops");
        }
        for (const auto& [name, entry] : root.at("music").items()) {
            const std::string where = file + ": music." + name;
            addName(name, where);
            if (!entry.is_object()) {
                Bad(where, "expected an object");
            }
            // addName has already checked the name, and ParseMusic needs an object, so both checks
            // come before this call.
            Loop loop = ParseMusic(entry, where, NameSeed(name));
            Clip clip;
            clip.name = name;
            clip.volume = Volume(entry, where);
            clip.loopSeconds = loop.seconds;
            clip.voices = std::move(loop.voices);
            table.clips.push_back(std::move(clip));
        }
    }
    return table;
}

std::vector<float> RenderClip(const Clip& clip, const SoundTable& table) {
    const int rate = table.sampleRate;
    const bool looping = clip.loopSeconds > 0.0;
    std::size_t length = 0;
    if (looping) {
        // The loop length comes from the bars alone; tails that ring past it do not lengthen the
        // clip.
        length = static_cast<std::size_t>(std::llround(clip.loopSeconds * rate));
    } else {
        for (const Voice& voice : clip.voices) {
            const auto end =
                static_cast<std::size_t>(std::ceil((voice.start + VoiceLength(voice)) * rate));
            length = std::max(length, end);
        }
    }
    std::vector<double> mix(length, 0.0);
    for (const Voice& voice : clip.voices) {
        const std::vector<float> samples = RenderVoice(voice, rate);
        const auto first = static_cast<std::size_t>(std::llround(voice.start * rate));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const std::size_t at = first + i;
            if (looping) {
                // A tail past the end carries on at the start, as it would when the loop repeats:
                // in a loop of 192000 samples, index 192500 lands on 500.
                mix[at % length] += samples[i];
            } else if (at < length) {
                mix[at] += samples[i];
            }
        }
    }

    std::vector<float> out(mix.begin(), mix.end());
    const double rms = LoudestRms(out, rate);
    double peak = 0.0;
    for (float s : out) {
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    // Must come before the scale, which divides by both values.
    if (rms <= 0.0 || peak <= 0.0) {
        throw std::runtime_error("clip '" + clip.name + "' is silent (check its voices' gain)");
    }
    // The smaller factor wins, so the ceiling beats the loudness target. Loudness 0.1, volume 1
    // and an RMS of 0.05 ask for 2.0, but a peak of 0.6 under a ceiling of 0.9 allows only 1.5.
    const double scale = std::min(table.loudness * clip.volume / rms, table.ceiling / peak);
    for (float& s : out) {
        s = static_cast<float>(s * scale);
    }

    // Loops are left unfaded, since a fade would be heard as a dip at every repeat.
    if (!looping) {
        // The fades last 2 ms and 10 ms, or 96 and 480 samples at 48000 Hz. Capping each at a
        // quarter of the clip keeps them from overlapping in very short ones.
        const std::size_t fadeIn = std::min<std::size_t>(out.size() / 4, rate / 500);
        const std::size_t fadeOut = std::min<std::size_t>(out.size() / 4, rate / 100);
        for (std::size_t i = 0; i < fadeIn; ++i) {
            out[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        }
        for (std::size_t i = 0; i < fadeOut; ++i) {
            out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
        }
    }
    return out;
}

}  // namespace cf::synth
