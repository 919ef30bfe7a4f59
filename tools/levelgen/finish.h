#pragma once

#include <array>

#include "board/level_data.h"
#include "draft.h"
#include "rng.h"

namespace cf::levelgen {

// The configuration values the star estimate rests on.
struct ScoreTuning {
    int defaultTileScore = 0;
    int superTileScore = 0;
    int endGameBoosterScore = 0;
};

// Moves a fair player spends on the draft's goals.
double EstimateMovesUsed(const LevelDraft& draft);
// Those moves with room to spare that shrinks as the game goes on. `factor` scales the spare room
// (below 1 for a harder level).
int EstimateMoves(const LevelDraft& draft, double factor = 1.0);
// A level ends when its goals are met, so the score comes from the moves a win uses (points of a
// typical chain with this many colours) plus what the end-game award makes of the moves left.
// Three stars stay within reach: the ingredients are only credited on a three-star win.
std::array<int, 3> EstimateStars(double movesUsed, int moves, int colors, bool award,
                                 const ScoreTuning& tuning);
int DefaultCoins(int number);
PowerupFlags DefaultPowerups(int number);
bool DefaultAward(int number);

// Fills in what the draft leaves open; the colours of picked tiles come from `rng`.
board::LevelData FinishLevel(const LevelDraft& draft, const ScoreTuning& tuning, Rng& rng);

}  // namespace cf::levelgen
