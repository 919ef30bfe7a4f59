/*
 * Boils play results down to statistics and turns them into text. Summarise groups the plays by
 * level and reduces each group to counts and spreads, and the CSV writers and DescribeLevel format
 * the outcome. Moves left are taken from the wins alone but scores from every play, so the two
 * spreads of a level can rest on different counts. A level without wins has an empty moves-left
 * spread, whose numbers the output leaves out.
 */
#include "app/bot/bot_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>

namespace cf::bot {
namespace {

// Rounds to the given decimals, so 0.6666 with 3 gives "0.667". The buffer holds 31 characters,
// and snprintf cuts off what goes beyond.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

// Takes a copy because it sorts. The rank runs from 0 to size - 1: for 10, 20, 30, 40 and a
// fraction of 0.25 it is 0.75, so the result lies three quarters of the way from 10 to 20, at
// 17.5.
double Quantile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const double rank = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At fraction 1 the rank is already the last index, and the next one would be past the end.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

Spread SpreadOf(std::vector<double> values) {
    Spread spread;
    spread.count = static_cast<int>(values.size());
    // Returning here avoids a division by zero and leaves a count of 0, by which WriteLevelsCsv
    // knows to keep the columns blank.
    if (values.empty()) {
        return spread;
    }
    spread.mean =
        std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    spread.q1 = Quantile(values, 0.25);
    spread.median = Quantile(values, 0.5);
    spread.q3 = Quantile(values, 0.75);
    return spread;
}

std::vector<LevelSummary> Summarise(const std::vector<PlayResult>& plays,
                                    const std::function<const board::LevelData&(int)>& levelOf) {
    // The map sorts the levels by number and points into `plays` rather than copying. A group
    // comes into being with its first play, so none is empty, and both the win rate's division and
    // front() below rely on that.
    std::map<int, std::vector<const PlayResult*>> byLevel;
    for (const PlayResult& play : plays) {
        byLevel[play.level].push_back(&play);
    }
    std::vector<LevelSummary> summaries;
    for (const auto& [number, results] : byLevel) {
        LevelSummary summary;
        summary.level = number;
        summary.plays = static_cast<int>(results.size());
        std::vector<double> movesLeft;
        std::vector<double> scores;
        for (const PlayResult* play : results) {
            scores.push_back(play->score);
            summary.stalled += play->stalled ? 1 : 0;
            if (play->won) {
                ++summary.wins;
                movesLeft.push_back(play->movesLeft);
            }
            // A lost play counts under 0 stars whatever its score reached, and the clamp keeps the
            // index within the four slots. The four counts add up to the number of plays.
            ++summary
                  .stars[static_cast<std::size_t>(std::clamp(play->won ? play->stars : 0, 0, 3))];
        }
        summary.winRate = static_cast<double>(summary.wins) / summary.plays;
        summary.movesLeft = SpreadOf(std::move(movesLeft));
        summary.score = SpreadOf(std::move(scores));
        const board::LevelData& level = levelOf(number);
        // Taken from a play and not from the record, since a moves override changes only the copy
        // that each play makes.
        summary.moves = results.front()->moves;
        summary.star1 = level.Star1Score;
        summary.star2 = level.Star2Score;
        summary.star3 = level.Star3Score;
        summaries.push_back(summary);
    }
    return summaries;
}

// The fields must stay in the order of the header: the two inner loops fill the moves-left columns
// first, then the score columns.
void WriteLevelsCsv(std::ostream& out, const std::vector<LevelSummary>& levels) {
    out << "level,plays,wins,win_rate,moves_left_mean,moves_left_q1,moves_left_median,"
           "moves_left_q3,score_mean,score_q1,score_median,score_q3,stars_0,stars_1,stars_2,"
           "stars_3,stalled,moves,star1_score,star2_score,star3_score\n";
    for (const LevelSummary& level : levels) {
        out << level.level << ',' << level.plays << ',' << level.wins << ','
            << Fixed(level.winRate, 3);
        for (const Spread* spread : {&level.movesLeft, &level.score}) {
            const int decimals = spread == &level.movesLeft ? 2 : 1;
            for (const double value : {spread->mean, spread->q1, spread->median, spread->q3}) {
                out << ',';
                // The comma is written either way, so later columns keep their place. A blank
                // field tells "never won" apart from winning with 0 moves left.
                if (spread->count > 0) {
                    out << Fixed(value, decimals);
                }
            }
        }
        for (const int count : level.stars) {
            out << ',' << count;
        }
        out << ',' << level.stalled << ',' << level.moves << ',' << level.star1 << ','
            << level.star2 << ',' << level.star3 << '\n';
    }
}

void WritePlaysCsv(std::ostream& out, const std::vector<PlayResult>& plays) {
    out << "level,play,won,stalled,moves,moves_used,moves_left,score,stars,powerups_used\n";
    for (const PlayResult& play : plays) {
        out << play.level << ',' << play.play << ',' << (play.won ? 1 : 0) << ','
            << (play.stalled ? 1 : 0) << ',' << play.moves << ',' << play.movesUsed << ','
            << play.movesLeft << ',' << play.score << ',' << play.stars << ',' << play.powerupsUsed
            << '\n';
    }
}

// Gives for example "level 12: 7/10 won (70 %), 25 moves, moves left 2/4/6". Moves left are listed
// as lower quartile, median, upper quartile, while the score puts the median first and the
// quartiles in brackets.
std::string DescribeLevel(const LevelSummary& level) {
    std::string line = "level " + std::to_string(level.level) + ": " + std::to_string(level.wins) +
                       "/" + std::to_string(level.plays) + " won (" +
                       Fixed(100.0 * level.winRate, 0) + " %), " + std::to_string(level.moves) +
                       " moves";
    if (level.wins > 0) {
        line += ", moves left " + Fixed(level.movesLeft.q1, 0) + "/" +
                Fixed(level.movesLeft.median, 0) + "/" + Fixed(level.movesLeft.q3, 0);
    }
    line += ", score " + Fixed(level.score.median, 0) + " (" + Fixed(level.score.q1, 0) + "-" +
            Fixed(level.score.q3, 0) + "), stars " + std::to_string(level.stars[0]) + "/" +
            std::to_string(level.stars[1]) + "/" + std::to_string(level.stars[2]) + "/" +
            std::to_string(level.stars[3]);
    if (level.stalled > 0) {
        line += ", " + std::to_string(level.stalled) + " stalled";
    }
    return line;
}

}  // namespace cf::bot
