#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/sql_service.h"
#include "platform/prefs/preferences.h"

// Carries the progress of players who come from the first released version over to this one.
namespace cf::persistence {

struct IngredientGoal {
    std::string ingredient;  // the goal's CollectibleType name, e.g. "Egg"
    std::int32_t amount = 0;

    bool operator==(const IngredientGoal&) const = default;
};

// The CollectCollectibles goals of a level in goal order; nothing when there is no such level.
using IngredientGoalsOf = std::function<std::optional<std::vector<IngredientGoal>>(std::int32_t)>;

// Runs ReconfigureData once per install: when "game_version" is absent or "1.0.0" and
// "next_level" is not 1. Always stores "game_version" = "1.1.0" and flushes the preferences, so a
// later start cannot credit the same levels twice.
void VersionUpdate(SQLService& sql, prefs::Preferences& prefs, const IngredientGoalsOf& goalsOf);

// Marks the village tutorial steps done that a player at `nextLevel` has passed, resets the
// cake library to its first recipe and credits the ingredient goals of every level below
// `nextLevel`. Throws DatabaseError when an ingredient has no row; levels credited before that
// stay credited.
void ReconfigureData(std::int32_t nextLevel, SQLService& sql, prefs::Preferences& prefs,
                     const IngredientGoalsOf& goalsOf);
// The same with no database at all when `sql` is null: only the preference steps apply.
void ReconfigureData(std::int32_t nextLevel, SQLService* sql, prefs::Preferences& prefs,
                     const IngredientGoalsOf& goalsOf);

}  // namespace cf::persistence
