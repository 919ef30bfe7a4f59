#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/json_record.h"
#include "village/catalogue_data.h"

// The cake recipes' rules beyond their shape: what a stage may ask for, and when the levels have
// given enough to pay it.
namespace cf::village {

// The library's ingredient slots; every stage lists at least this many entries, in slot order.
inline constexpr std::size_t kCakeSlots = 4;
inline constexpr std::array<std::string_view, 8> kIngredients = {
    "Cake", "Cupcake", "Donut", "Choco", "Egg", "Flour", "Milk", "Sugar"};

bool IsIngredient(std::string_view id);

// Fails at `recipes` (the recipesData cursor) on an unknown ingredient, a negative amount, fewer
// entries than slots, an amount past the slots (it would be charged unseen) or an ingredient
// listed twice in one stage (each entry is checked against the stock on its own, so a repeat
// could be paid with less than it asks).
void CheckRecipeCosts(const CakeGameData& data, const board::JsonCursor& recipes,
                      const std::set<std::string, std::less<>>& sprites);

// Ingredients a level credits on its first three-star win, by ingredient.
using LevelIngredients = std::map<std::string, int, std::less<>>;

// For each recipe and stage, the first level after which a player who credits `levels` in order
// (entry i is level i + 1) and pays every earlier stage first can pay it (0: before any level); -1
// when the levels never give enough.
std::vector<std::array<int, 3>> FirstPayableLevels(const CakeGameData& data,
                                                   const std::vector<LevelIngredients>& levels);

// Recipes completed, in order, with everything `levels` credit.
int RecipesCompleted(const CakeGameData& data, const std::vector<LevelIngredients>& levels);

}  // namespace cf::village
