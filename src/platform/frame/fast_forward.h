#pragma once

#include <optional>

#include "platform/sequence/sequencer.h"
#include "platform/tween/tween_engine.h"

namespace cf::frame {

// The length of the next frame for a run that skips ahead: until the next timer, tween event or
// `hint` (the game's own next due time) falls due, never below minStep (so a due event still gets
// an ordinary frame) nor above maxStep (with nothing due at all). minStep while a routine waits
// for the next frame or a condition.
double FastForwardStep(const sequence::Sequencer& sequencer, const tween::TweenEngine& tweens,
                       std::optional<double> hint, double minStep, double maxStep);

}  // namespace cf::frame
