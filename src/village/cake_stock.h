#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/sql_service.h"
#include "platform/prefs/preferences.h"
#include "village/catalogue_data.h"

// The cake library's rules over the database: what the next stage of a recipe costs, whether the
// stock pays it, paying it, and the picture of the recipe in progress.
namespace cf::village {

inline constexpr std::string_view kCurrentCakeKey = "current_cake";
inline constexpr int kCakeStages = 3;

// The ingredients of stage `level` (completed stages) of `recipe`; none once it is complete.
const std::vector<CakeUnlockItem>* NextStageCost(const CakeRecipe& recipe, int level);

// Every entry's ingredient is held at least at its amount; an empty list is payable.
bool StockPays(persistence::SQLService& sql, const std::vector<CakeUnlockItem>& cost);
// Takes each entry's amount from its ingredient's row.
void PayStock(persistence::SQLService& sql, const std::vector<CakeUnlockItem>& cost);

// CakeUpdate: the picture of the recipe in progress ("current_cake"), or none (hidden): a
// recipe with stages done shows its last one; one not started shows the finished previous cake.
std::optional<std::string> CakeUpdatePicture(const CakeGameData& data, persistence::SQLService* sql,
                                             const prefs::Preferences& prefs);

}  // namespace cf::village
