#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "board/level_validation.h"
#include "village/cake_recipes.h"
#include "village/catalogue_data.h"

namespace cf::sim {

// What each shipped level under `assetRoot` credits on its first three-star win (entry i is level
// i + 1); a level that does not read credits nothing.
std::vector<village::LevelIngredients> LevelSupply(const std::filesystem::path& assetRoot);

// Prints, per recipe, the first level after which each stage can be paid by a player who
// three-stars every level, and the recipes completed by one who three-stars every other level
// (the odd levels or the even ones).
// A stage the 200 levels never pay for, or fewer than half the recipes for the second player,
// are problems.
std::vector<board::ContentProblem> CheckRecipePacing(const village::CakeGameData& data,
                                                     const std::filesystem::path& assetRoot,
                                                     std::ostream& out);

}  // namespace cf::sim
