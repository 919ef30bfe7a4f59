#include "play/hint_pulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cf::play {
namespace {

// More steps than this would be finer than any screen shows a tile's swell.
constexpr int kMaxLevels = 64;

// Seconds into a swell at which its rising half passes from step `from` to the next: where
// sin(pi * t / period) * levels reaches from + 0.5, so each step is the nearest to the curve.
double RisePhase(int from, int levels, double period) {
    return std::asin((from + 0.5) / levels) * period / std::numbers::pi;
}

}  // namespace

int HintPulse::LevelsFor(float tilePixels, float growth) {
    const float pixels = tilePixels * growth;
    if (!(pixels >= 1.0f)) {
        return 1;
    }
    return std::min(kMaxLevels, static_cast<int>(std::lround(pixels)));
}

double HintPulse::NextPhase() const {
    if (rising) {
        return RisePhase(level, levels, period);
    }
    if (level > 0) {
        return period - RisePhase(level - 1, levels, period);  // the falling half mirrors it
    }
    return period + RisePhase(0, levels, period);  // at rest until the next swell begins
}

double HintPulse::SecondsToNextStep() const {
    return std::max(0.0, NextPhase() - phase);
}

void HintPulse::Step() {
    const double next = NextPhase();
    phase = next >= period ? next - period : next;
    if (rising || level == 0) {
        rising = true;
        ++level;
    } else {
        --level;
    }
    if (level >= levels) {
        level = levels;
        rising = false;
    }
}

}  // namespace cf::play
