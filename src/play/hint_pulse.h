#pragma once

namespace cf::play {

// The idle hint's swell (rest, up to the top, back to rest, again) taken in whole steps of
// about one screen pixel of the tiles' size, each at the moment the smooth swell would reach
// it. Between two steps the board looks the same, so the window has nothing to present.
struct HintPulse {
    double period = 1.2;  // seconds of one swell and back
    int levels = 1;       // steps from rest to the top
    int level = 0;        // 0 at rest, `levels` at the top
    bool rising = true;
    double phase = 0.0;  // seconds into the current swell, when the step at `level` was taken

    // Steps for tiles `tilePixels` across that grow by `growth` of their size at the top.
    static int LevelsFor(float tilePixels, float growth);

    double SecondsToNextStep() const;
    // Takes the step SecondsToNextStep waits for.
    void Step();
    // How far up the swell is: 0 at rest, 1 at the top.
    double Amount() const { return static_cast<double>(level) / levels; }

private:
    double NextPhase() const;
};

}  // namespace cf::play
