#include "app/cli/level_goals.h"

#include "board/enums.h"
#include "board/file_utils.h"

namespace cf::cli {

persistence::IngredientGoalsOf LevelFileIngredientGoals(
    std::shared_ptr<board::LevelLibrary> levels) {
    return [levels = std::move(levels)](
               std::int32_t number) -> std::optional<std::vector<persistence::IngredientGoal>> {
        const auto level = board::FileUtils::LoadLevel(*levels, number);
        if (!level) {
            return std::nullopt;
        }
        std::vector<persistence::IngredientGoal> goals;
        for (const board::LevelGoalData& goal : level->Goals) {
            if (goal.Type == board::GoalType::CollectCollectibles) {
                goals.push_back({std::string(board::EnumName(goal.CollectibleType)), goal.Amount});
            }
        }
        return goals;
    };
}

}  // namespace cf::cli
