#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "board/level_validation.h"
#include "village/catalogue_data.h"

namespace cf::sim {

// Stars a player holds after each level, winning every level once with the median stars of the
// bot's plays (docs/balance/levels.csv): entry L is the total after level L, entry 0 is 0.
std::vector<int> MedianStarCurve(const std::filesystem::path& levelsCsv);

// The catalogue under `assetRoot` read strictly, plus the rule of the Store tutorial: it places
// entry 0 without looking at the balance, so entry 0 must cost no more than four one-star wins
// and be on sale at level 5. Prints the stars-versus-prices curve when the bot's figures are at
// `levelsCsv`.
std::vector<board::ContentProblem> CheckCatalogue(const std::filesystem::path& assetRoot,
                                                  const std::filesystem::path& levelsCsv,
                                                  std::ostream& out);

}  // namespace cf::sim
