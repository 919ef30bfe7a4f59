#pragma once

#include "persistence/version_update.h"

namespace cf::cli {

// The ingredient goals of the game's level files (FileUtils::LoadLevel), each named by its
// CollectibleType. Kept apart so the database itself does not depend on the board's records.
persistence::IngredientGoalsOf LevelFileIngredientGoals();

}  // namespace cf::cli
