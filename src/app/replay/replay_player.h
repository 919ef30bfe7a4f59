#pragma once

#include <string>

#include "app/replay/replay_file.h"

namespace cf::replay {

struct ReplayOutcome {
    // The board as the game screen last stood (BoardState), "{}" when it never had one.
    std::string finalState;
    int framesPlayed = 0;
};

// Plays a recorded level headless through the same frames: the stored preferences in memory, the
// random generator restored, the recorded level served, then each frame's events, pointer, screen
// size, clock and step, all in a game of the replay's own. Throws
// ReplayError (naming `source`) when the replay cannot be followed: a bad level, a game screen
// that will not open or closes before the recording ends, a testers' panel change.
ReplayOutcome PlayReplay(const Replay& replay, const std::string& source);

}  // namespace cf::replay
