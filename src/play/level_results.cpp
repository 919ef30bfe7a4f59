#include "play/level_results.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "board/enums.h"
#include "board/gameplay_constants.h"
#include "economy/economy_keys.h"
#include "online/firebase_manager.h"
#include "online/playfab_controller.h"
#include "persistence/database_error.h"
#include "persistence/pending_amounts.h"
#include "persistence/sql_service.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "play/play_keys.h"

namespace cf::play {
namespace {

constexpr int kMostStars = 3 * 10'000;

// Journals each ingredient goal's amount added to the stored one; the database takes them when
// the preferences holding the rest of the win are saved (CommitStoredResults).
void CreditIngredients(prefs::Preferences& stored, const board::LevelData& level,
                       persistence::SQLService& sql) {
    std::vector<persistence::PendingAmount> amounts;
    for (const board::LevelGoalData& goal : level.Goals) {
        if (goal.Type != board::GoalType::CollectCollectibles) {
            continue;
        }
        const std::string name(board::EnumName(goal.CollectibleType));
        try {
            std::optional<persistence::CakeElementCollect> record = sql.GetElementData(name);
            if (!record) {
                continue;  // no database in this run
            }
            // Saturates: the stored amount is whatever the database held.
            const auto credited = static_cast<std::int32_t>(
                std::min<std::int64_t>(std::int64_t{record->Amount} + goal.Amount,
                                       std::numeric_limits<std::int32_t>::max()));
            amounts.push_back({name, credited});
        } catch (const persistence::DatabaseError& error) {
            log::Error("level " + std::to_string(level.Number) + ": ingredient " + name +
                       " not credited: " + error.what());
        }
    }
    if (!amounts.empty()) {
        persistence::JournalAmounts(stored, amounts);
    }
}

}  // namespace

// Testing from the top relies on thresholds that rise with the stars: with 100, 200 and 300, a
// score of 250 fails the first test, passes the second and gives 2.
int StarsForScore(const board::LevelData& level, int score) {
    if (score >= level.Star3Score) {
        return 3;
    }
    if (score >= level.Star2Score) {
        return 2;
    }
    return score >= level.Star1Score ? 1 : 0;
}

void RecordLevelUnlock(prefs::Preferences& stored, int level) {
    // Levels played by file may carry any number a level file allows.
    const int next =
        stored.GetIntInRange(board::GameplayConstants::NextLevelPrefKey, 1,
                             static_cast<int>(board::kLevelNumberBounds.highest) + 1, 1);
    if (next == level) {
        stored.SetInt(board::GameplayConstants::NextLevelPrefKey, level + 1);
        stored.SetInt(board::GameplayConstants::UnlockedNextLevelPrefKey, 1);
        online::PlayFabController::LevelReached(level + 1);
    } else {
        stored.SetInt(board::GameplayConstants::UnlockedNextLevelPrefKey, 0);
    }
}

WinResult StageWinResult(prefs::Preferences& stored, const board::LevelData& level, int score,
                         persistence::SQLService* sql) {
    const int n = level.Number;
    const int oldStars = stored.GetIntInRange(keys::LevelStars(n), 0, 3, 0);
    // Every level's three stars, with room for the custom levels a designer plays by file.
    const int starTotal = stored.GetIntInRange(economy::Keys::PlayerStars, 0, kMostStars, 0);
    const bool rewardPaid = stored.GetInt(keys::LevelReward(n)) == 1;

    WinResult result;
    result.score = score;
    result.stars = StarsForScore(level, score);
    const std::string levelText = std::to_string(n);
    online::FirebaseManager::LogStarLevel(levelText, result.stars);
    online::FirebaseManager::LogScoreLevel(levelText, result.stars, score);

    const int k = result.stars;
    if ((k == 1 || k == 2) && oldStars <= k) {
        stored.SetInt(economy::Keys::PlayerStars, starTotal - oldStars + k);
        stored.SetInt(keys::LevelStars(n), k);
    } else if (k == 3) {
        if (!rewardPaid) {
            result.rewardCoins = level.RewardCoins;
            stored.SetInt(keys::LevelReward(n), 1);
            if (sql != nullptr) {
                CreditIngredients(stored, level, *sql);
            }
        }
        stored.SetInt(economy::Keys::PlayerStars, starTotal - oldStars + 3);
        stored.SetInt(keys::LevelStars(n), 3);
    }

    if (stored.GetInt(keys::LevelScore(n)) < score) {
        stored.SetInt(keys::LevelScore(n), score);
        result.newHighScore = true;
    }
    return result;
}

bool CommitStoredResults(prefs::Preferences& stored, persistence::SQLService* sql) {
    if (!stored.Flush()) {
        // The journal stays in memory and goes out with the next save; the database follows on
        // the first start that finds it saved.
        return false;
    }
    persistence::ApplyPendingAmounts(stored, sql);
    return true;
}

WinResult StoreWinResult(prefs::Preferences& stored, const board::LevelData& level, int score,
                         persistence::SQLService* sql) {
    WinResult result = StageWinResult(stored, level, score, sql);
    CommitStoredResults(stored, sql);
    return result;
}

}  // namespace cf::play
