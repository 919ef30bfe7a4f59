#include "village/cake_stock.h"

#include <algorithm>

namespace cf::village {

const std::vector<CakeUnlockItem>* NextStageCost(const CakeRecipe& recipe, int level) {
    if (level < 0 || level >= kCakeStages || level >= static_cast<int>(recipe.Items.size())) {
        return nullptr;
    }
    return &recipe.Items[static_cast<std::size_t>(level)].Unlock;
}

bool StockPays(persistence::SQLService& sql, const std::vector<CakeUnlockItem>& cost) {
    return std::all_of(cost.begin(), cost.end(), [&](const CakeUnlockItem& entry) {
        const auto held = sql.GetElementData(entry.ElementID);
        return held && held->Amount >= entry.Amount;
    });
}

void PayStock(persistence::SQLService& sql, const std::vector<CakeUnlockItem>& cost) {
    for (const CakeUnlockItem& entry : cost) {
        if (auto held = sql.GetElementData(entry.ElementID)) {
            held->Amount -= entry.Amount;
            sql.UpdateElementData(*held);
        }
    }
}

std::optional<std::string> CakeUpdatePicture(const CakeGameData& data, persistence::SQLService* sql,
                                             const prefs::Preferences& prefs) {
    const int current = prefs.GetInt(kCurrentCakeKey, 0);
    if (sql == nullptr || current < 0 || current >= static_cast<int>(data.recipesData.size())) {
        return std::nullopt;
    }
    const auto row = sql->GetCakeRecipe(data.recipesData[static_cast<std::size_t>(current)].Name);
    if (!row || (current == 0 && row->Level <= 0)) {
        return std::nullopt;
    }
    const auto& stages = data.recipesData[static_cast<std::size_t>(current)].Items;
    if (row->Level > 0 && row->Level <= static_cast<int>(stages.size())) {
        return stages[static_cast<std::size_t>(row->Level - 1)].Icon;
    }
    const auto& previous = data.recipesData[static_cast<std::size_t>(current - 1)].Items;
    if (row->Level == 0 && previous.size() >= static_cast<std::size_t>(kCakeStages)) {
        return previous[kCakeStages - 1].Icon;
    }
    return std::nullopt;
}

}  // namespace cf::village
