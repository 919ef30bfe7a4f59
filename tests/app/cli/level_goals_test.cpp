#include "app/cli/level_goals.h"

#include <gtest/gtest.h>

#include "board/file_utils.h"
#include "persistence/temp_folder.h"

namespace cf::cli {
namespace {

TEST(LevelFileIngredientGoals, TakesOnlyCollectibleGoalsByIngredientName) {
    persistence::testing::TempFolder folder;
    const auto file = folder.Path() / "level.json";
    persistence::testing::WriteBytes(file, R"({
        "Number": 190, "Width": 1, "Height": 1, "Moves": 20,
        "Star1Score": 100, "Star2Score": 200, "Star3Score": 300,
        "Tiles": [{}],
        "Goals": [
            {"Type": 4, "CollectibleType": 5, "Amount": 6},
            {"Type": 0, "ColorTileType": 2, "Amount": 30},
            {"Type": 4, "CollectibleType": 2, "Amount": 3}
        ],
        "AvailableColors": [0, 1]
    })");
    const auto levels = board::FileUtils::NewLevelLibrary();
    board::FileUtils::RegisterLevel(*levels, file);
    const auto goalsOf = LevelFileIngredientGoals(levels);

    const auto goals = goalsOf(190);

    ASSERT_TRUE(goals.has_value());
    EXPECT_EQ(*goals, (std::vector<persistence::IngredientGoal>{{"Egg", 6}, {"Cupcake", 3}}));
}

}  // namespace
}  // namespace cf::cli
