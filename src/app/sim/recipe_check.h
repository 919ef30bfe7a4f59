#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "board/level_validation.h"
#include "village/catalogue_data.h"

namespace cf::sim {

// Prints, per recipe, the first level after which each stage can be paid by a player who
// three-stars every level, and the recipes completed by one who three-stars every other level.
// A stage the 200 levels never pay for, or fewer than half the recipes for the second player,
// are problems.
std::vector<board::ContentProblem> CheckRecipePacing(const village::CakeGameData& data,
                                                     const std::filesystem::path& assetRoot,
                                                     std::ostream& out);

}  // namespace cf::sim
