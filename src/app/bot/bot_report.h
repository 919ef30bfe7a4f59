#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/bot/bot_play.h"
#include "board/level_data.h"

namespace cf::bot {

// Mean and quartiles (linear between ranks); all 0 for no values.
struct Spread {
    int count = 0;
    double mean = 0.0;
    double q1 = 0.0;
    double median = 0.0;
    double q3 = 0.0;
};
Spread SpreadOf(std::vector<double> values);
// The value below which `fraction` of the values lie (linear between ranks); 0 for none.
double Quantile(std::vector<double> values, double fraction);

struct LevelSummary {
    int level = 0;
    int plays = 0;
    int wins = 0;
    int stalled = 0;
    double winRate = 0.0;
    Spread movesLeft;            // of the wins
    Spread score;                // of every play
    std::array<int, 4> stars{};  // plays by stars reached; a lost play reaches none
    // The level as played.
    int moves = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
};

// One summary per level, in level order. `levelOf` gives the record each level was played from.
std::vector<LevelSummary> Summarise(const std::vector<PlayResult>& plays,
                                    const std::function<const board::LevelData&(int)>& levelOf);

// One header line, then one line per level.
void WriteLevelsCsv(std::ostream& out, const std::vector<LevelSummary>& levels);
void WritePlaysCsv(std::ostream& out, const std::vector<PlayResult>& plays);
// The line printed for a level.
std::string DescribeLevel(const LevelSummary& level);

}  // namespace cf::bot
