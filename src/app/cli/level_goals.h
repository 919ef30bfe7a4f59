#pragma once

#include <memory>

#include "board/level_library.h"
#include "persistence/version_update.h"

namespace cf::cli {

// The ingredient goals of the game's levels (`levels`), each named by its CollectibleType. Kept
// apart so the database itself does not depend on the board's records.
persistence::IngredientGoalsOf LevelFileIngredientGoals(
    std::shared_ptr<board::LevelLibrary> levels);

}  // namespace cf::cli
