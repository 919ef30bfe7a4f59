#include "village/cake_recipes.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/sim/recipe_check.h"
#include "board/data_error.h"

namespace cf::village {
namespace {

const std::string kFile = "catalogue/CakeGameData.json";
const std::set<std::string, std::less<>> kSprites = {"cake", "card"};

// One recipe whose first stage's Unlock list is `unlock`; the other stages ask for nothing.
void CheckOne(const std::string& unlock) {
    const std::string empty =
        R"([{"ElementID": "Egg", "Amount": 0}, {"ElementID": "Milk", "Amount": 0},
            {"ElementID": "Flour", "Amount": 0}, {"ElementID": "Sugar", "Amount": 0}])";
    const board::Json json = board::Json::parse(
        R"({"recipesData": [{"Name": "Cake1", "Number": 0, "Items": [
            {"Icon": "cake", "Recipe": "card", "Unlock": )" +
        unlock + R"(}, {"Icon": "cake", "Unlock": )" + empty + R"(},
            {"Icon": "cake", "Unlock": )" +
        empty + "}]}]}");
    const board::JsonCursor at(json, kFile);
    CakeGameData data;
    board::ReadValue(at.Key("recipesData"), data.recipesData);
    CheckRecipeCosts(data, at.Key("recipesData"), kSprites);
}

TEST(CakeRecipes, CostFaultsNameTheFieldAndTheReason) {
    struct Case {
        std::string unlock;
        std::string field;
        std::string reason;
    };
    const std::string stage = "recipesData[0].Items[0].Unlock";
    const std::vector<Case> cases = {
        {R"([{"ElementID": "Egg", "Amount": 1}])", stage, "has 1 entries"},
        {R"([{"ElementID": "Eggs", "Amount": 1}, {"ElementID": "Milk", "Amount": 0},
             {"ElementID": "Flour", "Amount": 0}, {"ElementID": "Sugar", "Amount": 0}])",
         stage + "[0].ElementID", "\"Eggs\"; an ingredient is"},
        {R"([{"ElementID": "Egg", "Amount": 2}, {"ElementID": "Egg", "Amount": 2},
             {"ElementID": "Flour", "Amount": 0}, {"ElementID": "Sugar", "Amount": 0}])",
         stage + "[1].ElementID", "repeats \"Egg\""},
        {R"([{"ElementID": "Egg", "Amount": -1}, {"ElementID": "Milk", "Amount": 0},
             {"ElementID": "Flour", "Amount": 0}, {"ElementID": "Sugar", "Amount": 0}])",
         stage + "[0].Amount", "is -1"},
        {R"([{"ElementID": "Egg", "Amount": 1}, {"ElementID": "Milk", "Amount": 0},
             {"ElementID": "Flour", "Amount": 0}, {"ElementID": "Sugar", "Amount": 0},
             {"ElementID": "Cake", "Amount": 3}])",
         stage + "[4].Amount", "past the 4 slots"},
    };
    for (const Case& c : cases) {
        try {
            CheckOne(c.unlock);
            ADD_FAILURE() << "no error for " << c.field;
        } catch (const board::DataError& error) {
            EXPECT_EQ(error.Field(), c.field) << error.what();
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.what();
        }
    }
    EXPECT_NO_THROW(CheckOne(R"([{"ElementID": "Egg", "Amount": 1}, {"ElementID": "Milk",
        "Amount": 0}, {"ElementID": "Flour", "Amount": 0}, {"ElementID": "Sugar", "Amount": 0},
        {"ElementID": "Cake", "Amount": 0}])"));
}

CakeRecipeItem Stage(std::vector<CakeUnlockItem> unlock) {
    return {0, "cake", "card", std::move(unlock)};
}

TEST(CakeRecipes, StagesArePaidInOrderFromTheLevelsCredited) {
    CakeGameData data;
    data.recipesData = {
        {"Cake1", 0, {Stage({{"Egg", 2}}), Stage({{"Egg", 1}, {"Milk", 1}}), Stage({})}},
        {"Cake2", 1, {Stage({{"Milk", 3}}), Stage({{"Egg", 0}}), Stage({{"Egg", 5}})}},
    };
    // Levels 1..4: Egg 1, Egg 2 + Milk 1, nothing, Milk 3.
    const std::vector<LevelIngredients> levels = {
        {{"Egg", 1}}, {{"Egg", 2}, {"Milk", 1}}, {}, {{"Milk", 3}}};
    const auto payable = FirstPayableLevels(data, levels);
    ASSERT_EQ(payable.size(), 2U);
    // Stage 2 of Cake1 uses the egg left over from stage 1; stage 3 asks for nothing.
    EXPECT_EQ(payable[0], (std::array<int, 3>{2, 2, 2}));
    // Cake2 waits for level 4's milk; its last stage is never paid: -1.
    EXPECT_EQ(payable[1], (std::array<int, 3>{4, 4, -1}));
    EXPECT_EQ(RecipesCompleted(data, levels), 1);
    EXPECT_EQ(FirstPayableLevels(data, {})[0][0], -1);
}

TEST(CakeRecipes, TheShippedRecipesKeepPaceWithTheLevels) {
    const std::filesystem::path assets = CRUMBFOLD_SOURCE_ASSETS;
    const CakeGameData data = ReadCakeGameData(assets / kCatalogueFile, std::string(kCatalogueFile),
                                               KnownSprites(assets));
    ASSERT_EQ(data.recipesData.size(), 20U);
    std::ostringstream out;
    EXPECT_TRUE(sim::CheckRecipePacing(data, assets, out).empty()) << out.str();
    const std::vector<LevelIngredients> every = sim::LevelSupply(assets);
    const auto payable = FirstPayableLevels(data, every);
    // Stage 1 of Cake1 is ready when the Lab opens at level 8; recipe k around level 10 k,
    // never asking before the levels give anything.
    EXPECT_GE(payable[0][0], 1);
    EXPECT_LE(payable[0][0], 8);
    for (std::size_t k = 1; k <= payable.size(); ++k) {
        const int around = 10 * static_cast<int>(k);
        EXPECT_GE(payable[k - 1][2], around - 30) << "Cake" << k;
        EXPECT_LE(payable[k - 1][2], around + 15) << "Cake" << k;
    }
    for (std::size_t first : {0U, 1U}) {
        std::vector<LevelIngredients> everyOther(every.size());
        for (std::size_t i = first; i < every.size(); i += 2) {
            everyOther[i] = every[i];
        }
        EXPECT_GE(RecipesCompleted(data, everyOther), 10) << "from level " << first + 1;
    }
}

}  // namespace
}  // namespace cf::village
