#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/bot/bot_options.h"
#include "app/bot/bot_play.h"
#include "app/bot/bot_run.h"

// Balancing the levels with the bot: the moves that give each level its intended win rate, and
// star scores from what the wins score.
namespace cf::bot {

// The bot's intended win rate: high through the first ten levels, then a sawtooth that slowly
// falls: a hard level every fifth, a harder one every tenth, an easy one right after each, and
// the levels that introduce a mechanic kept easy.
double TargetWinRate(int level);

// The fewest moves, within [minMoves, maxMoves], with which at least `target` of `plays` plays
// would be won, given the moves each won play used when it had moves to spare (a play makes the
// same moves whatever its limit, until the limit ends it). maxMoves when even that falls short.
int MovesForWinRate(std::vector<int> movesUsedByWins, int plays, double target, int minMoves,
                    int maxMoves);

struct StarScores {
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
};
// One star about the score of a bare win (a low tenth of the wins), two at the median win, three
// for a strong one (the top quarter); rounded to tens and strictly rising.
StarScores StarsFromWinScores(const std::vector<double>& winScores);

// The level file's text with Moves and the star scores replaced and every other byte kept.
// Throws std::invalid_argument naming the field the text lacks.
std::string RewriteLevelText(const std::string& text, int moves, const StarScores& stars);

// Measures every level with moves to spare, sets its moves and star scores, rewrites its file in
// the asset folder, and returns the plays at the new moves (stars from the new scores). Prints one
// line per level to `out`.
std::vector<PlayResult> TuneLevels(const LevelSet& levels, const BotOptions& options,
                                   const PlayOptions& play, std::ostream& out);

}  // namespace cf::bot
