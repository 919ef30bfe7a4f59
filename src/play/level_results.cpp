#include "play/level_results.h"

#include <string>

#include "board/enums.h"
#include "board/gameplay_constants.h"
#include "economy/economy_keys.h"
#include "online/firebase_manager.h"
#include "online/playfab_controller.h"
#include "persistence/database_error.h"
#include "persistence/sql_service.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "play/play_keys.h"

namespace cf::play {
namespace {

void CreditIngredients(const board::LevelData& level, persistence::SQLService& sql) {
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
            record->Amount += goal.Amount;
            sql.UpdateElementData(*record);
        } catch (const persistence::DatabaseError& error) {
            log::Error("level " + std::to_string(level.Number) + ": ingredient " + name +
                       " not credited: " + error.what());
        }
    }
}

}  // namespace

int StarsForScore(const board::LevelData& level, int score) {
    if (score >= level.Star3Score) {
        return 3;
    }
    if (score >= level.Star2Score) {
        return 2;
    }
    return score >= level.Star1Score ? 1 : 0;
}

void RecordLevelUnlock(int level) {
    prefs::Preferences& stored = prefs::Current();
    const int next = stored.GetInt(board::GameplayConstants::NextLevelPrefKey, 1);
    if (next == level) {
        stored.SetInt(board::GameplayConstants::NextLevelPrefKey, level + 1);
        stored.SetInt(board::GameplayConstants::UnlockedNextLevelPrefKey, 1);
        online::PlayFabController::LevelReached(level + 1);
    } else {
        stored.SetInt(board::GameplayConstants::UnlockedNextLevelPrefKey, 0);
    }
}

WinResult StoreWinResult(const board::LevelData& level, int score, persistence::SQLService* sql) {
    prefs::Preferences& stored = prefs::Current();
    const int n = level.Number;
    const int oldStars = stored.GetInt(keys::LevelStars(n));
    const int starTotal = stored.GetInt(economy::Keys::PlayerStars);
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
                CreditIngredients(level, *sql);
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

}  // namespace cf::play
