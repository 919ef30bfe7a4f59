#include "app/sim/recipe_check.h"

#include <algorithm>
#include <iomanip>

#include "board/data_error.h"
#include "board/enums.h"
#include "board/gameplay_constants.h"
#include "board/level_data.h"
#include "village/cake_recipes.h"

namespace cf::sim {

std::vector<village::LevelIngredients> LevelSupply(const std::filesystem::path& assetRoot) {
    std::vector<village::LevelIngredients> every;
    for (int n = 1; n <= board::GameplayConstants::MaxLevel; ++n) {
        const std::string name = "levels/" + std::to_string(n) + ".json";
        village::LevelIngredients credit;
        try {
            for (const board::LevelGoalData& goal :
                 board::ReadLevelFile(assetRoot / name, name).Goals) {
                if (goal.Type == board::GoalType::CollectCollectibles) {
                    credit[std::string(board::EnumName(goal.CollectibleType))] += goal.Amount;
                }
            }
        } catch (const board::DataError&) {
            // The level checks report the file; it credits nothing here.
        }
        every.push_back(std::move(credit));
    }
    return every;
}

std::vector<board::ContentProblem> CheckRecipePacing(const village::CakeGameData& data,
                                                     const std::filesystem::path& assetRoot,
                                                     std::ostream& out) {
    const std::string file(village::kCatalogueFile);
    const std::vector<village::LevelIngredients> every = LevelSupply(assetRoot);
    // Every other level, from level 1 and from level 2.
    std::vector<village::LevelIngredients> odd(every.size());
    std::vector<village::LevelIngredients> even(every.size());
    for (std::size_t i = 0; i < every.size(); ++i) {
        (i % 2 == 0 ? odd : even)[i] = every[i];
    }

    std::vector<board::ContentProblem> problems;
    const auto payable = village::FirstPayableLevels(data, every);
    out << "recipes: first level after which each stage is paid, three-starring every level:\n";
    for (std::size_t r = 0; r < payable.size(); ++r) {
        out << "  " << std::setw(6) << data.recipesData[r].Name;
        for (std::size_t s = 0; s < 3; ++s) {
            out << "  " << std::setw(4) << payable[r][s];
            if (payable[r][s] < 0) {
                problems.push_back({file,
                                    "recipesData[" + std::to_string(r) + "].Items[" +
                                        std::to_string(s) + "].Unlock",
                                    "asks for more than the levels give by level " +
                                        std::to_string(every.size())});
            }
        }
        out << '\n';
    }
    const int oddDone = village::RecipesCompleted(data, odd);
    const int evenDone = village::RecipesCompleted(data, even);
    const int halfDone = std::min(oddDone, evenDone);
    const int recipes = static_cast<int>(data.recipesData.size());
    out << "recipes: " << oddDone << " of " << recipes
        << " completed three-starring the odd levels only, " << evenDone << " the even ones\n";
    if (2 * halfDone < recipes) {
        problems.push_back({file, "recipesData",
                            "a player three-starring every other level completes only " +
                                std::to_string(halfDone) + " of " + std::to_string(recipes) +
                                " recipes; at least half should be within reach"});
    }
    return problems;
}

}  // namespace cf::sim
