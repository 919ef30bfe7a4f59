#pragma once

#include <functional>
#include <vector>

#include "app/bot/bot_play.h"

namespace cf::bot {

// Runs play(i) for every i in [0, count) and returns the results in that order. With more than
// one worker the plays run on that many threads of this process, each play building its own game
// (the play owns its preferences, generator and sound player and hands them down through the
// game's contexts; only the analytics and advert registrations are per thread, and a worker
// plays one game at a time), so a play's result does not depend on the worker that takes it.
// Workers take the next play as they finish one. Throws std::runtime_error naming the plays that
// failed, after every worker has stopped.
std::vector<PlayResult> RunPlays(int count, int workers,
                                 const std::function<PlayResult(int)>& play);

}  // namespace cf::bot
