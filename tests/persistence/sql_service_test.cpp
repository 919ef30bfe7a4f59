#include "persistence/sql_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/database_error.h"
#include "persistence/temp_folder.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace cf::persistence {
namespace {

using testing::BuiltShippedDatabase;
using testing::TempFolder;

class SQLServiceTest : public ::testing::Test {
protected:
    TempFolder folder;
    prefs::Preferences store;
    std::unique_ptr<SQLService> service =
        SQLService::Create({folder.Path(), BuiltShippedDatabase()}, store);
    // Refers to the object owned by service, so it must not be used after service.reset().
    SQLService& sql = *service;
};

// The pointer to member picks the text column, so one helper serves every record type. Looping
// over rows enumerates the list anew on each call.
template <typename Record>
std::vector<std::string> Ids(const RowList<Record>& rows, std::string Record::*id) {
    std::vector<std::string> ids;
    for (const auto& row : rows) {
        ids.push_back(row.*id);
    }
    return ids;
}

TEST_F(SQLServiceTest, RegistersAsTheOnlyInstance) {
    ASSERT_TRUE(sql.HasDataService());
    EXPECT_EQ(SQLService::instance(), &sql);

    EXPECT_EQ(SQLService::Create({folder.Path(), BuiltShippedDatabase()}, store), nullptr);
    {
        SQLService duplicate(std::make_unique<DataService>(DatabasePath(folder.Path())));
        EXPECT_FALSE(duplicate.IsInstance());
        EXPECT_FALSE(duplicate.HasDataService());
    }
    EXPECT_EQ(SQLService::instance(), &sql);
    service.reset();
    EXPECT_EQ(SQLService::instance(), nullptr);
}

TEST_F(SQLServiceTest, ExteriorRowsAreAddedEditedAndRemovedByID) {
    sql.AddExterior({.ExteriorID = "Tree1", .Using = 1});
    sql.AddExterior({.ExteriorID = "Bench2", .Using = 1});
    auto tree = sql.GetExterior("Tree1");
    ASSERT_TRUE(tree.has_value());
    // The record was added without an ID, so the positive value comes from the database. Later
    // edits and removals need it to find the row.
    EXPECT_GT(tree->ID, 0);
    // Names are compared with case.
    EXPECT_EQ(sql.GetExterior("tree1"), std::nullopt);

    tree->Using = 0;
    sql.EditExterior(*tree);
    EXPECT_EQ(sql.GetExterior("Tree1")->Using, 0);
    EXPECT_EQ(sql.GetExterior("Bench2")->Using, 1);

    sql.RemoveExterior(*tree);
    EXPECT_EQ(sql.GetExterior("Tree1"), std::nullopt);
    EXPECT_EQ(Ids(sql.GetExteriorDBList(), &CakeShopExterior::ExteriorID),
              std::vector<std::string>{"Bench2"});
}

TEST_F(SQLServiceTest, UsingListHoldsOnlyShownDecorationsAsTheyAreWhenEnumerated) {
    // Taken while the table is empty, to show that the same list object later reflects rows added
    // and edited after it.
    const auto shown = sql.GetExteriorDBUsing();
    sql.AddExterior({.ExteriorID = "Tree1", .Using = 1});
    sql.AddExterior({.ExteriorID = "Lamp1", .Using = 1});
    EXPECT_EQ(Ids(shown, &CakeShopExterior::ExteriorID),
              (std::vector<std::string>{"Tree1", "Lamp1"}));

    // Replacing a tree: the old one stays owned but is no longer shown.
    auto oldTree = *sql.GetExterior("Tree1");
    oldTree.Using = 0;
    sql.EditExterior(oldTree);
    sql.AddExterior({.ExteriorID = "Tree2", .Using = 1});
    EXPECT_EQ(Ids(shown, &CakeShopExterior::ExteriorID),
              (std::vector<std::string>{"Lamp1", "Tree2"}));
    // Tree1, Lamp1 and Tree2 are all still stored; hiding a decoration does not delete it.
    EXPECT_EQ(sql.GetExteriorDBList().Fetch().size(), 3u);
}

TEST(SQLServiceLastCakeRecipe, ComparesNumbersAndTheLaterOfEqualsWins) {
    struct Case {
        const char* name;
        std::vector<CakeShopRecipe> rows;
        CakeShopRecipe expected;
    };
    const CakeShopRecipe unstored{.ID = 1, .CakeID = "Cake1", .Level = 0};
    const std::vector<Case> cases = {
        {"empty", {}, unstored},
        {"numeric, not text order", {{0, "Cake10", 1}, {0, "Cake2", 3}}, {1, "Cake10", 1}},
        {"later and larger", {{0, "Cake2", 3}, {0, "Cake10", 1}}, {2, "Cake10", 1}},
        {"equal numbers", {{0, "Cake3", 3}, {0, "Cake3", 1}}, {2, "Cake3", 1}},
        {"below the default", {{0, "Cake0", 2}}, unstored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        prefs::Preferences store;
        auto sql = SQLService::Create({folder.Path(), BuiltShippedDatabase()}, store);
        for (const auto& row : c.rows) {
            sql->AddCakeRecipe(row);
        }
        EXPECT_EQ(sql->GetLastCakeRecipe(), c.expected);
        EXPECT_EQ(sql->GetCakeRecipe("Cake1"), std::nullopt);
    }
}

TEST_F(SQLServiceTest, ClearDatabaseZeroesIngredientsAndKeepsBuildings) {
    sql.AddExterior({.ExteriorID = "Tree1", .Using = 1});
    sql.AddCakeRecipe({.CakeID = "Cake1", .Level = 2});
    // The loop variable is a copy, so the new amount reaches the database only through
    // UpdateElementData.
    for (auto element : sql.GetElements()) {
        element.Amount = 12;
        sql.UpdateElementData(element);
    }
    auto lab = *sql.GetBuildingData("Lab");
    lab.Level = 4;
    sql.UpgradeBuilding(lab);

    // Decorations and recipes are deleted, but ingredient rows are only set to zero, because
    // looking up an ingredient without a row is an error. Buildings keep their level.
    sql.ClearDatabase();

    EXPECT_TRUE(sql.GetExteriorDBList().Fetch().empty());
    EXPECT_EQ(sql.GetCakeRecipe("Cake1"), std::nullopt);
    const auto elements = sql.GetElements().Fetch();
    EXPECT_EQ(elements.size(), 8u);
    for (const auto& element : elements) {
        EXPECT_EQ(element.Amount, 0) << element.ElementID;
    }
    EXPECT_EQ(sql.GetBuildingData("Lab"), lab);
}

TEST_F(SQLServiceTest, MissingIngredientRowFailsNamingIt) {
    try {
        // Unlike a decoration or recipe, which may be absent, an ingredient without a row throws,
        // and the message quotes its name.
        sql.GetElementData("Butter");
        FAIL() << "no error for a missing ingredient row";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Butter\""), std::string::npos) << error.what();
    }
    // The service stays usable after the error.
    EXPECT_EQ(sql.GetElementData("Milk")->Amount, 0);
}

TEST(SQLServiceWithoutData, QueriesReturnNothingAndChangesDoNothing) {
    // A null data service still gives a registered instance, so callers need no separate check for
    // a game without a database.
    SQLService sql(nullptr);
    ASSERT_TRUE(sql.IsInstance());
    sql.AddExterior({.ExteriorID = "Tree1", .Using = 1});
    sql.AddCakeRecipe({.CakeID = "Cake5", .Level = 1});
    sql.ClearDatabase();

    EXPECT_TRUE(sql.GetExteriorDBList().Fetch().empty());
    EXPECT_TRUE(sql.GetExteriorDBUsing().Fetch().empty());
    EXPECT_EQ(sql.GetExterior("Tree1"), std::nullopt);
    EXPECT_EQ(sql.GetBuildingData("Store"), std::nullopt);
    EXPECT_EQ(sql.GetElementData("Egg"), std::nullopt);
    EXPECT_TRUE(sql.GetElements().Fetch().empty());
    EXPECT_EQ(sql.GetLastCakeRecipe(), (CakeShopRecipe{.ID = 1, .CakeID = "Cake1", .Level = 0}));
}

}  // namespace
}  // namespace cf::persistence
