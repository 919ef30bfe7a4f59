#pragma once

#include "board/level_data.h"
#include "play/level_results.h"

namespace cf::economy {
class CoinsSystem;
}
namespace cf::persistence {
class SQLService;
}

// A win is stored whole at one moment, the winning move: the unlocked level, stars, score, star
// balance, reward flag, coins and ingredient credit reach the preferences in one save, and the
// database follows through the journal of persistence/pending_amounts.h. A kill at any instant
// leaves the win all there or not there at all, and a replay never pays it again.
namespace cf::play {

// The winning move: unlocks the next level (RecordLevelUnlock), stages the result for `score`
// and pays its coins, then commits.
WinResult RecordWin(const board::LevelData& level, int score, persistence::SQLService* sql,
                    economy::CoinsSystem& coins);

// A score the level raised after the winning move (its end-of-level boosters): stores the
// improvement the same way and returns what the win popup shows for the whole win, `atWin`
// being what RecordWin returned. A score no higher than atWin's stores nothing.
WinResult RecordLaterScore(const board::LevelData& level, int score, const WinResult& atWin,
                           persistence::SQLService* sql, economy::CoinsSystem& coins);

}  // namespace cf::play
