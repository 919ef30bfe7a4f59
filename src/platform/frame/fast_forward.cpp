/*
 * Picks a frame length from the earliest of several due times.
 */
#include "platform/frame/fast_forward.h"

#include <algorithm>

namespace cf::frame {

double FastForwardStep(const sequence::Sequencer& sequencer, const tween::TweenEngine& tweens,
                       std::optional<double> hint, double minStep, double maxStep) {
    if (sequencer.HasFrameWaits()) {
        return minStep;
    }
    std::optional<double> next = hint;
    const auto consider = [&next](std::optional<double> due) {
        if (due && (!next || *due < *next)) {
            next = due;
        }
    };
    consider(sequencer.TimeToNextDue(tweens.TimeScale()));
    consider(tweens.TimeToNextEvent());
    // With minStep 1/60 and maxStep 1, a due time of 0 gives 1/60, 0.4 gives 0.4 and nothing due
    // gives 1. The inner max keeps the bounds ordered, as std::clamp requires.
    return std::clamp(next.value_or(maxStep), minStep, std::max(minStep, maxStep));
}

}  // namespace cf::frame
