#pragma once

#include "board/level_data.h"
#include "platform/prefs/preferences.h"

namespace cf::persistence {
class SQLService;
}

// What a win leaves behind in the stored progress: the unlocked level, the best stars and score,
// the star balance, the first three-star coin reward and the ingredient credit.
namespace cf::play {

// 3, 2 or 1 for a score reaching that threshold (tested from three down), else 0.
int StarsForScore(const board::LevelData& level, int score);

// A win of `level`: when it was the highest level the player may start ("next_level", absent
// reads as 1), the next one opens, "unlocked_next_level" is 1 and the back end is told the new
// "next_level" (the "Level" statistic); otherwise it is 0.
void RecordLevelUnlock(prefs::Preferences& stored, int level);

struct WinResult {
    int stars = 0;
    int score = 0;
    // Coins due: the level's reward on its first three-star finish, else 0. Not paid here.
    int rewardCoins = 0;
    bool newHighScore = false;
};

// Reports the stars and score, then sets in the preferences the level's best stars (never
// lowered), the star balance raised by the improvement, the reward flag, the best score, and on
// the first three-star finish journals each ingredient goal's amount added to that ingredient in
// `sql` (null: no database, nothing credited). An ingredient the database lacks is logged and
// skipped. Nothing is saved yet: the caller adds what else belongs to the win (the coins), then
// calls CommitStoredResults.
WinResult StageWinResult(prefs::Preferences& stored, const board::LevelData& level, int score,
                         persistence::SQLService* sql);

// Saves the preferences with everything staged, then applies the journaled ingredient credit to
// the database and clears the journal (persistence/pending_amounts.h gives the order). False when
// the preferences could not be saved; the database is then left alone.
bool CommitStoredResults(prefs::Preferences& stored, persistence::SQLService* sql);

// StageWinResult, then CommitStoredResults.
WinResult StoreWinResult(prefs::Preferences& stored, const board::LevelData& level, int score,
                         persistence::SQLService* sql);

}  // namespace cf::play
