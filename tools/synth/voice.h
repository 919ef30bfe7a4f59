#pragma once

#include <cstdint>
#include <vector>

// One sounding note: an oscillator shaped by an envelope, optional modulation and a filter.
namespace cf::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Envelope {
    double attack = 0.005;  // seconds
    double decay = 0.05;
    double sustain = 0.7;  // level held until the gate closes, 0..1
    double release = 0.05;
};

struct Filter {
    FilterType type = FilterType::None;
    double cutoff = 1000.0;  // Hz at the start of the note
    double cutoffTo = 0.0;   // Hz at the end of the gate; 0 keeps the cutoff fixed
    double q = 0.707;
};

struct Modulation {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // semitones for vibrato, 0..1 for tremolo
};

struct Voice {
    Wave wave = Wave::Sine;
    double frequency = 440.0;  // Hz at the start
    double slide = 0.0;        // semitones reached after slideTime
    double slideTime = 0.0;    // seconds; 0 slides over the whole gate
    double duty = 0.5;         // square waves only
    double start = 0.0;        // seconds from the start of the clip
    double duration = 0.1;     // gate: seconds before the release begins
    double gain = 1.0;
    Envelope envelope;
    Filter filter;
    Modulation vibrato;
    Modulation tremolo;
    std::uint32_t seed = 1;  // noise generator; fixed so builds are reproducible
};

// Seconds from the voice's start to the end of its release.
double VoiceLength(const Voice& voice);

// The voice's samples from its own start to the end of its release.
std::vector<float> RenderVoice(const Voice& voice, int sampleRate);

}  // namespace cf::synth
