#include "persistence/version_update.h"

#include <string_view>

#include "persistence/database_error.h"
#include "platform/log/log.h"

namespace cf::persistence {
namespace {

constexpr std::string_view kFirstVersion = "1.0.0";
constexpr std::string_view kCurrentVersion = "1.1.0";

struct UnlockStep {
    std::int32_t above;  // next level the player must be past
    std::string_view unlockKey;
    std::string_view doneKey;
};

// Must stay in ascending order of `above`, because the loop stops at the first step not yet
// passed. With next level 9, the steps at 5 and 8 are marked and the one at 11 ends the loop.
constexpr UnlockStep kUnlockSteps[] = {
    {5, "tut_unlockStore", "tut_buyDecoration"},
    {8, "tut_unlockLab", "tut_buyCake"},
    {11, "tut_unlockShop", "tut_buyPowerup"},
};

}  // namespace

void VersionUpdate(SQLService& sql, prefs::Preferences& prefs, const IngredientGoalsOf& goalsOf) {
    const std::int32_t nextLevel = prefs.GetInt("next_level", 1);
    const std::string version = prefs.GetString("game_version", kFirstVersion);
    if (nextLevel != 1 && version == kFirstVersion) {
        try {
            ReconfigureData(nextLevel, sql, prefs, goalsOf);
        } catch (const DatabaseError& error) {
            cf::log::Error(std::string("VersionUpdate: crediting ingredients stopped: ") +
                           error.what());
        }
    }
    // Reached after a caught DatabaseError too, so a partly finished crediting is not repeated.
    prefs.SetString("game_version", kCurrentVersion);
    prefs.Flush();
}

void ReconfigureData(std::int32_t nextLevel, SQLService& sql, prefs::Preferences& prefs,
                     const IngredientGoalsOf& goalsOf) {
    ReconfigureData(nextLevel, &sql, prefs, goalsOf);
}

void ReconfigureData(std::int32_t nextLevel, SQLService* sql, prefs::Preferences& prefs,
                     const IngredientGoalsOf& goalsOf) {
    for (const UnlockStep& step : kUnlockSteps) {
        if (nextLevel <= step.above) {
            break;
        }
        prefs.SetInt(step.unlockKey, 1);
        prefs.SetInt(step.doneKey, 1);
    }
    prefs.SetInt("current_cake", 0);
    if (nextLevel < 2 || sql == nullptr) {
        return;
    }
    for (std::int32_t level = 1; level < nextLevel; ++level) {
        const auto goals = goalsOf(level);
        if (!goals) {
            cf::log::Error("ReconfigureData: level " + std::to_string(level) +
                           " does not exist; its ingredients are not credited");
            continue;
        }
        for (const IngredientGoal& goal : *goals) {
            auto element = sql->GetElementData(goal.ingredient);
            if (!element) {
                return;  // no database: there is nothing to credit
            }
            element->Amount += goal.amount;
            sql->UpdateElementData(*element);
        }
    }
}

}  // namespace cf::persistence
