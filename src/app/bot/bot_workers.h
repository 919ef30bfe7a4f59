#pragma once

#include <functional>
#include <vector>

#include "app/bot/bot_play.h"

namespace cf::bot {

// Runs play(i) for every i in [0, count) and returns the results in that order. With more than
// one worker each runs in a forked process of its own: the engine keeps process-wide state (the
// preferences, the generator, the level library, the sound sink), so plays cannot share one
// process's threads. Workers take the next play as they finish one. Throws std::runtime_error
// when a worker cannot be started or does not finish cleanly.
std::vector<PlayResult> RunPlays(int count, int workers,
                                 const std::function<PlayResult(int)>& play);

}  // namespace cf::bot
