#include "app/bot/level_tuning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "app/bot/bot_report.h"
#include "board/asset_root.h"
#include "board/data_error.h"
#include "board/level_mechanics.h"
#include "board/level_validation.h"

namespace cf::bot {
namespace {

// Moves a level is measured with: more than any win takes.
constexpr int kMeasureMoves = 120;
// The usual ceiling for a tuned limit. A level with too few wins under it may go up to
// kMeasureMoves instead.
constexpr int kMaxMoves = 60;
constexpr int kScoreRounding = 10;
// Below the curve's lowest aim, though still above the promised fifth.
constexpr double kLowestWinRate = 0.3;

// The first levels leave room to learn; later ones may be short and sharp.
int MinMoves(int level) {
    return level <= 10 ? 10 : 5;
}

// The content checks find some goals implausible in few moves (more tiles a move than a player
// manages, say); such a level gets the moves the checks ask for, a little easier than aimed.
void MeetContentChecks(board::LevelData& level) {
    // The findings counted at 120 moves are the baseline, taken as having nothing to do with the
    // limit. A trial limit passes when it adds none to them, so a level with other problems can
    // still be tuned.
    const std::string file = "levels/" + std::to_string(level.Number) + ".json";
    const int moves = level.Moves;
    level.Moves = kMeasureMoves;
    const std::size_t unrelated = board::ValidateLevel(level, file).size();
    // More moves never make a goal less plausible: the fewest that pass lie in [low, high].
    int low = moves;
    // If the level already has 120 moves or more, the range is empty and the search is skipped.
    int high = kMeasureMoves;
    // Binary search. From 20 moves with 33 the fewest that pass, it tries 70, 45, 32 (fails, so
    // low becomes 33), 39, 36, 34 and 33, and stops at 33.
    while (low < high) {
        level.Moves = low + (high - low) / 2;
        if (board::ValidateLevel(level, file).size() > unrelated) {
            low = level.Moves + 1;
        } else {
            high = level.Moves;
        }
    }
    // The trials leave level.Moves at the last value tried, so the result must be stored. low
    // starts at the old limit, so the level cannot lose moves here.
    level.Moves = std::max(moves, low);
}

bool IntroducesMechanic(int level) {
    return std::any_of(std::begin(board::kMechanicIntroductions),
                       std::end(board::kMechanicIntroductions),
                       [level](const auto& intro) { return intro.level == level; });
}

// Rounds down to a multiple of ten, but not below ten: 1237 gives 1230, and 7 gives 10 rather than
// 0.
int RoundDown(double score) {
    return std::max(kScoreRounding,
                    static_cast<int>(std::floor(score / kScoreRounding)) * kScoreRounding);
}

void ReplaceNumber(std::string& text, const std::string& field, int value) {
    // The quotes and colon belong to the key, so "Moves" cannot match the tail of a longer field
    // name. Only the first occurrence in the text is changed.
    const std::string key = "\"" + field + "\":";
    const auto at = text.find(key);
    if (at == std::string::npos) {
        throw std::invalid_argument("the level has no " + field + " field");
    }
    auto start = text.find_first_not_of(' ', at + key.size());
    // The digits run from start to end. When the number closes the text, end is npos and replace()
    // cuts the length to what remains.
    auto end = text.find_first_not_of("-0123456789", start);
    if (start == std::string::npos || end == start) {
        throw std::invalid_argument(field + " is not a number");
    }
    text.replace(start, end - start, std::to_string(value));
}

void WriteLevelFile(int number, int moves, const StarScores& stars) {
    const std::filesystem::path path =
        board::AssetRoot() / "levels" / (std::to_string(number) + ".json");
    std::ifstream in(path);
    if (!in) {
        throw board::DataError(path.string(), "", "cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string rewritten;
    try {
        // The text edit knows nothing of files, so its error is rethrown as a DataError that
        // carries the path.
        rewritten = RewriteLevelText(text.str(), moves, stars);
    } catch (const std::invalid_argument& error) {
        throw board::DataError(path.string(), "", error.what());
    }
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The new text goes to a temporary file beside the level. The inner block closes the
        // stream before the rename, so the finished file is what takes the level's place.
        std::ofstream out(temporary);
        out << rewritten;
        // Flushing here brings out a failed write while the original file is still untouched; the
        // throw skips the rename.
        if (!out.flush()) {
            throw board::DataError(temporary.string(), "", "cannot be written");
        }
    }
    std::filesystem::rename(temporary, path);
}

int StarsOf(const PlayResult& play, const StarScores& stars) {
    if (!play.won) {
        return 0;
    }
    return play.score >= stars.star3   ? 3
           : play.score >= stars.star2 ? 2
           : play.score >= stars.star1 ? 1
                                       : 0;
}

std::string Percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", 100.0 * rate);
    return text;
}

}  // namespace

double TargetWinRate(int level) {
    if (level <= 10) {
        return 0.95;
    }
    // The base falls in a straight line from 0.85 at level 11 to 0.63 at level 200. Level 20 has a
    // base of about 0.84 and ends near 0.51, level 21 near 0.91, and level 25 near 0.65.
    double rate = 0.85 - 0.22 * (level - 11) / 189.0;
    switch (level % 10) {
        case 0:
            rate -= 0.33;
            break;
        case 5:
            rate -= 0.18;
            break;
        case 1:
        case 6:
            rate += 0.07;
            break;
        default:
            break;
    }
    // This comes after the sawtooth, so a level ending in 0 or 5 that introduces a mechanic is
    // lifted back to at least 0.85.
    if (IntroducesMechanic(level)) {
        rate = std::max(rate, 0.85);
    }
    return std::clamp(rate, 0.3, 0.95);
}

int MovesForWinRate(std::vector<int> movesUsedByWins, int plays, double target, int minMoves,
                    int maxMoves) {
    std::sort(movesUsedByWins.begin(), movesUsedByWins.end());
    // With 20 plays and a target of 0.85, 17 wins are needed, and the 17th smallest count is the
    // limit that allows them. The 1e-9 absorbs rounding: 0.07 * 100 comes out a hair above 7 and
    // would otherwise ask for 8.
    const auto needed = static_cast<std::size_t>(std::ceil(target * plays - 1e-9));
    if (needed == 0) {
        return minMoves;
    }
    if (needed > movesUsedByWins.size()) {
        return maxMoves;
    }
    return std::clamp(movesUsedByWins[needed - 1], minMoves, maxMoves);
}

StarScores StarsFromWinScores(const std::vector<double>& winScores) {
    StarScores stars;
    stars.star1 = RoundDown(Quantile(winScores, 0.1));
    // The lower bounds keep the scores rising when quantiles coincide: if all wins score 500, the
    // stars come out at 500, 510 and 520.
    stars.star2 = std::max(stars.star1 + kScoreRounding, RoundDown(Quantile(winScores, 0.5)));
    stars.star3 = std::max(stars.star2 + kScoreRounding, RoundDown(Quantile(winScores, 0.75)));
    return stars;
}

std::string RewriteLevelText(const std::string& text, int moves, const StarScores& stars) {
    std::string rewritten = text;
    ReplaceNumber(rewritten, "Moves", moves);
    ReplaceNumber(rewritten, "Star1Score", stars.star1);
    ReplaceNumber(rewritten, "Star2Score", stars.star2);
    ReplaceNumber(rewritten, "Star3Score", stars.star3);
    return rewritten;
}

std::vector<PlayResult> TuneLevels(const LevelSet& levels, const BotOptions& options,
                                   const PlayOptions& play, std::ostream& out) {
    PlayOptions measure = play;
    measure.moves = kMeasureMoves;
    const std::vector<PlayResult> measured = PlayLevels(levels, options, measure);
    std::map<int, std::vector<int>> movesUsed;
    for (const PlayResult& result : measured) {
        if (result.won) {
            movesUsed[result.level].push_back(result.movesUsed);
        }
    }
    std::map<int, int> oldMoves;
    for (const auto& [number, record] : levels.records) {
        oldMoves[number] = record->Moves;
        record->Moves = MovesForWinRate(movesUsed[number], options.plays, TargetWinRate(number),
                                        MinMoves(number), kMaxMoves);
        // A level the bot finds slow may go past the usual most moves, so it stays winnable.
        const auto winsWithin =
            std::count_if(movesUsed[number].begin(), movesUsed[number].end(),
                          [moves = record->Moves](int used) { return used <= moves; });
        if (winsWithin < kLowestWinRate * options.plays) {
            record->Moves = MovesForWinRate(movesUsed[number], options.plays, kLowestWinRate,
                                            MinMoves(number), kMeasureMoves);
        }
        MeetContentChecks(*record);
    }

    std::vector<PlayResult> results = PlayLevels(levels, options, play);
    std::map<int, std::vector<double>> winScores;
    for (const PlayResult& result : results) {
        if (result.won) {
            winScores[result.level].push_back(result.score);
        }
    }
    for (const auto& [number, record] : levels.records) {
        const StarScores stars = StarsFromWinScores(winScores[number]);
        record->Star1Score = stars.star1;
        record->Star2Score = stars.star2;
        record->Star3Score = stars.star3;
        WriteLevelFile(number, record->Moves, stars);
        const auto wins = std::count_if(
            results.begin(), results.end(),
            [level = number](const PlayResult& r) { return r.level == level && r.won; });
        out << "tuned level " << number << ": moves " << oldMoves[number] << " -> " << record->Moves
            << ", win rate " << Percent(static_cast<double>(wins) / options.plays) << " (aim "
            << Percent(TargetWinRate(number)) << ", " << movesUsed[number].size() << " of "
            << options.plays << " won with " << kMeasureMoves << "), stars " << stars.star1 << " "
            << stars.star2 << " " << stars.star3 << '\n';
    }
    for (PlayResult& result : results) {
        const board::LevelData& level = *levels.records.at(result.level);
        result.stars = StarsOf(result, {level.Star1Score, level.Star2Score, level.Star3Score});
    }
    return results;
}

}  // namespace cf::bot
