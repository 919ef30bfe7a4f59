#include "play/hint_pulse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace cf::play {
namespace {

TEST(HintPulse, StepsAsManyAsThePixelsTheTilesGrow) {
    struct Case {
        float tilePixels;
        int levels;
    };
    for (const Case c :
         {Case{96.0f, 10}, Case{4.0f, 1}, Case{0.0f, 1}, Case{NAN, 1}, Case{100000.0f, 64}}) {
        EXPECT_EQ(HintPulse::LevelsFor(c.tilePixels, 0.1f), c.levels) << c.tilePixels;
    }
}

// Each step lands where the smooth swell is nearest to it, one level at a time, and a swell
// takes its period: two swells from rest come back to rest at twice the period.
TEST(HintPulse, FollowsTheSmoothSwellOneLevelAtATime) {
    for (const int levels : {1, 7, 22}) {
        HintPulse pulse{.period = 1.2, .levels = levels};
        double t = 0.0;
        int previous = 0;
        int steps = 0;
        while (steps < 4 * levels) {
            const double wait = pulse.SecondsToNextStep();
            ASSERT_GT(wait, 0.0) << levels;
            t += wait;
            pulse.Step();
            ++steps;
            EXPECT_EQ(std::abs(pulse.level - previous), 1) << levels << " step " << steps;
            previous = pulse.level;
            // Just after the step, the swell rounds to the new level.
            const double smooth =
                std::sin(std::numbers::pi * std::fmod(t + 1e-9, pulse.period) / pulse.period);
            EXPECT_EQ(std::lround(smooth * levels), pulse.level) << levels << " at " << t;
        }
        EXPECT_EQ(pulse.level, 0) << levels;
        const double lastRise = std::asin(0.5 / levels) * pulse.period / std::numbers::pi;
        EXPECT_NEAR(t, 2 * pulse.period - lastRise, 1e-9) << levels << ": at rest until the next";
        EXPECT_NEAR(pulse.SecondsToNextStep(), 2 * lastRise, 1e-9) << levels;
    }
}

}  // namespace
}  // namespace cf::play
