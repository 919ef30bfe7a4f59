/*
 * Turns one voice into mono samples, working out each from its time since the voice began.
 * RenderVoice finds the current pitch from slide and vibrato, takes a sample at that pitch from
 * Oscillator, passes it through Biquad if a filter is chosen, then scales it by envelope, tremolo
 * and gain. Oscillator and Biquad carry state between samples, so samples must be made in order,
 * with fresh objects for each voice.
 */
#include "synth/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cf::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Shortest ramps that stay free of clicks.
constexpr double kMinAttack = 0.002;
constexpr double kMinRelease = 0.006;

// Softens the discontinuity of square and saw waves (polynomial band-limited step).
double PolyBlep(double t, double dt) {
    // t is the phase and dt the phase step per sample, so only samples within one step of the wrap
    // are changed. With dt 0.01, phase 0.005 gives -0.25 and phase 0.995 gives 0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Keeps a running phase, so pitch can change between samples without a jump in the waveform. It
// holds a reference, so the voice must outlive it.
class Oscillator {
public:
    // Xorshift never leaves a state of zero, so the low bit is forced on.
    explicit Oscillator(const Voice& voice) : voice_(voice), noise_(voice.seed | 1u) {}

    double Next(double frequency, int sampleRate) {
        // At most half a cycle per sample, so one subtraction is enough to wrap the phase.
        const double dt = std::clamp(frequency / sampleRate, 0.0, 0.5);
        double value = 0.0;
        switch (voice_.wave) {
            case Wave::Sine:
                value = std::sin(kTwoPi * phase_);
                break;
            case Wave::Triangle:
                value = 1.0 - 4.0 * std::abs(phase_ - 0.5);
                break;
            case Wave::Saw:
                // The saw falls at the wrap, so the correction is subtracted; the square rises
                // there and adds it.
                value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
                break;
            case Wave::Square: {
                const double duty = std::clamp(voice_.duty, 0.05, 0.95);
                value = phase_ < duty ? 1.0 : -1.0;
                value += PolyBlep(phase_, dt);
                // Shifts the phase so the falling edge at duty lands on 0, where PolyBlep expects
                // a step.
                value -= PolyBlep(std::fmod(phase_ + 1.0 - duty, 1.0), dt);
                break;
            }
            case Wave::Noise:
                noise_ ^= noise_ << 13;
                noise_ ^= noise_ >> 17;
                noise_ ^= noise_ << 5;
                value = static_cast<double>(noise_) / 2147483648.0 - 1.0;
                break;
        }
        phase_ += dt;
        if (phase_ >= 1.0) {
            phase_ -= 1.0;
        }
        return value;
    }

private:
    const Voice& voice_;
    double phase_ = 0.0;
    std::uint32_t noise_;
};

// Standard second-order sections (the audio-EQ cookbook forms).
class Biquad {
public:
    void Set(FilterType type, double cutoff, double q, int sampleRate) {
        const double f = std::clamp(cutoff, 20.0, 0.45 * sampleRate);
        const double w = kTwoPi * f / sampleRate;
        const double alpha = std::sin(w) / (2.0 * std::max(q, 0.1));
        const double cosw = std::cos(w);
        double b0 = 0.0;
        double b1 = 0.0;
        double b2 = 0.0;
        switch (type) {
            case FilterType::Lowpass:
                b0 = (1.0 - cosw) / 2.0;
                b1 = 1.0 - cosw;
                b2 = b0;
                break;
            case FilterType::Highpass:
                b0 = (1.0 + cosw) / 2.0;
                b1 = -(1.0 + cosw);
                b2 = b0;
                break;
            case FilterType::Bandpass:
                b0 = alpha;
                b1 = 0.0;
                b2 = -alpha;
                break;
            case FilterType::None:
                b0 = 1.0 + alpha;
                break;
        }
        const double a0 = 1.0 + alpha;
        // The past samples stay untouched, so the cutoff can move in the middle of a note.
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2.0 * cosw / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    double Process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Envelope level while the gate is open, t seconds after the start.
double GateLevel(const Envelope& e, double t) {
    const double attack = std::max(e.attack, kMinAttack);
    if (t < attack) {
        return t / attack;
    }
    const double sustain = std::clamp(e.sustain, 0.0, 1.0);
    // A decay of zero would jump straight to the sustain level: a click.
    const double decay = std::max(e.decay, kMinAttack);
    // With attack 0.005, decay 0.05 and sustain 0.7, t = 0.03 gives x = 0.5 and a level of 0.775.
    const double x = std::min((t - attack) / decay, 1.0);
    // Fast at first, settling gently: how plucked and struck things fade.
    return sustain + (1.0 - sustain) * (1.0 - x) * (1.0 - x);
}

}  // namespace

// Uses the same lower limits as RenderVoice, so the buffer has room for the whole release.
double VoiceLength(const Voice& voice) {
    return std::max(voice.duration, 0.0) + std::max(voice.envelope.release, kMinRelease);
}

std::vector<float> RenderVoice(const Voice& voice, int sampleRate) {
    const double gate = std::max(voice.duration, 0.0);
    const double release = std::max(voice.envelope.release, kMinRelease);
    const auto count = static_cast<std::size_t>(std::ceil(VoiceLength(voice) * sampleRate));
    std::vector<float> out(count);

    Oscillator oscillator(voice);
    Biquad filter;
    const bool filtered = voice.filter.type != FilterType::None;
    const double slideTime = voice.slideTime > 0.0 ? voice.slideTime : std::max(gate, 1e-3);
    // The release starts from the level reached, not from sustain: a gate of 0.001 s with a 0.002
    // s attack releases from 0.5.
    const double levelAtGate = GateLevel(voice.envelope, gate);

    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double semitones = voice.slide * std::min(t / slideTime, 1.0);
        if (voice.vibrato.rate > 0.0) {
            semitones += voice.vibrato.depth * std::sin(kTwoPi * voice.vibrato.rate * t);
        }
        // Twelve semitones double the frequency: a slide of 12 from 440 Hz passes about 622
        // halfway, then holds 880.
        const double frequency = voice.frequency * std::exp2(semitones / 12.0);
        double sample = oscillator.Next(frequency, sampleRate);

        if (filtered) {
            // Coefficients need costly trigonometry, so they are refreshed every 32 samples; i = 0
            // sets them before first use.
            if (i % 32 == 0) {
                double cutoff = voice.filter.cutoff;
                if (voice.filter.cutoffTo > 0.0) {
                    const double x = std::min(t / std::max(gate, 1e-3), 1.0);
                    cutoff = voice.filter.cutoff *
                             std::pow(voice.filter.cutoffTo / voice.filter.cutoff, x);
                }
                filter.Set(voice.filter.type, cutoff, voice.filter.q, sampleRate);
            }
            sample = filter.Process(sample);
        }

        double level = 0.0;
        if (t < gate) {
            level = GateLevel(voice.envelope, t);
        } else {
            const double x = std::min((t - gate) / release, 1.0);
            level = levelAtGate * (1.0 - x) * (1.0 - x);
        }
        if (voice.tremolo.rate > 0.0) {
            // Starts at full level and only lowers it: depth 0.4 swings between 1 and 0.6.
            level *= 1.0 - std::clamp(voice.tremolo.depth, 0.0, 1.0) *
                               (0.5 - 0.5 * std::cos(kTwoPi * voice.tremolo.rate * t));
        }
        out[i] = static_cast<float>(sample * level * voice.gain);
    }
    return out;
}

}  // namespace cf::synth
