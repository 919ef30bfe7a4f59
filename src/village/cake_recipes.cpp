#include "village/cake_recipes.h"

#include <algorithm>

namespace cf::village {

bool IsIngredient(std::string_view id) {
    return std::find(kIngredients.begin(), kIngredients.end(), id) != kIngredients.end();
}

void CheckRecipeCosts(const CakeGameData& data, const board::JsonCursor& recipes,
                      const std::set<std::string, std::less<>>& sprites) {
    for (std::size_t r = 0; r < data.recipesData.size(); ++r) {
        const auto& stages = data.recipesData[r].Items;
        for (std::size_t s = 0; s < stages.size(); ++s) {
            const board::JsonCursor stage = recipes.Index(r).Key("Items").Index(s);
            const CakeRecipeItem& item = stages[s];
            if (!item.Recipe.empty() && !sprites.contains(item.Recipe)) {
                stage.Key("Recipe").Fail("names sprite \"" + item.Recipe +
                                         "\", which no atlas holds (assets/svg/sprites.txt)");
            }
            if (item.Unlock.size() < kCakeSlots) {
                stage.Key("Unlock").Fail("has " + std::to_string(item.Unlock.size()) +
                                         " entries; a stage lists one per slot, " +
                                         std::to_string(kCakeSlots));
            }
            std::set<std::string, std::less<>> seen;
            for (std::size_t u = 0; u < item.Unlock.size(); ++u) {
                const CakeUnlockItem& cost = item.Unlock[u];
                const board::JsonCursor entry = stage.Key("Unlock").Index(u);
                if (!IsIngredient(cost.ElementID)) {
                    entry.Key("ElementID")
                        .Fail("is \"" + cost.ElementID +
                              "\"; an ingredient is Cake, Cupcake, Donut, Choco, Egg, Flour, "
                              "Milk or Sugar");
                }
                if (!seen.insert(cost.ElementID).second) {
                    entry.Key("ElementID").Fail("repeats \"" + cost.ElementID + "\" in one stage");
                }
                if (cost.Amount < 0) {
                    entry.Key("Amount").Fail("is " + std::to_string(cost.Amount) +
                                             "; it must be 0 or more");
                }
                if (u >= kCakeSlots && cost.Amount != 0) {
                    entry.Key("Amount").Fail("is " + std::to_string(cost.Amount) +
                                             "; entries past the " + std::to_string(kCakeSlots) +
                                             " slots are not shown and must be 0");
                }
            }
        }
    }
}

namespace {

bool Covers(const LevelIngredients& held, const std::vector<CakeUnlockItem>& costs) {
    return std::all_of(costs.begin(), costs.end(), [&](const CakeUnlockItem& cost) {
        const auto it = held.find(cost.ElementID);
        return (it == held.end() ? 0 : it->second) >= cost.Amount;
    });
}

void Pay(LevelIngredients& held, const std::vector<CakeUnlockItem>& costs) {
    for (const CakeUnlockItem& cost : costs) {
        held[cost.ElementID] -= cost.Amount;
    }
}

}  // namespace

std::vector<std::array<int, 3>> FirstPayableLevels(const CakeGameData& data,
                                                   const std::vector<LevelIngredients>& levels) {
    std::vector<std::array<int, 3>> result(data.recipesData.size(), std::array<int, 3>{-1, -1, -1});
    LevelIngredients held;
    std::size_t credited = 0;
    for (std::size_t r = 0; r < data.recipesData.size(); ++r) {
        const auto& stages = data.recipesData[r].Items;
        for (std::size_t s = 0; s < stages.size() && s < 3; ++s) {
            while (!Covers(held, stages[s].Unlock) && credited < levels.size()) {
                for (const auto& [ingredient, amount] : levels[credited]) {
                    held[ingredient] += amount;
                }
                ++credited;
            }
            if (!Covers(held, stages[s].Unlock)) {
                return result;
            }
            Pay(held, stages[s].Unlock);
            result[r][s] = static_cast<int>(credited);
        }
    }
    return result;
}

int RecipesCompleted(const CakeGameData& data, const std::vector<LevelIngredients>& levels) {
    const auto payable = FirstPayableLevels(data, levels);
    int done = 0;
    while (done < static_cast<int>(payable.size()) &&
           payable[static_cast<std::size_t>(done)][2] >= 0) {
        ++done;
    }
    return done;
}

}  // namespace cf::village
