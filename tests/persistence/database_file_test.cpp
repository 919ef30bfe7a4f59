#include "persistence/database_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "board/enums.h"
#include "persistence/data_service.h"
#include "persistence/temp_folder.h"
#include "platform/log/log.h"

namespace cf::persistence {
namespace {

namespace fs = std::filesystem;
using testing::BuiltShippedDatabase;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

void Execute(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Matches by prefix and leaves the rest of the name open. Directory order is unspecified, so
// callers check that there is exactly one copy before they use it.
std::vector<fs::path> DamagedCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("Crumbfold.db.damaged-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(ShippedDatabase, HoldsEveryIngredientAndBuildingAndNothingElse) {
    DataService shipped(BuiltShippedDatabase());
    EXPECT_EQ(shipped.FindDamage(), std::nullopt);

    std::vector<std::string> ingredients;
    for (const auto& row : shipped.GetElementListData()) {
        // Amounts belong to the player, so each shipped row has to start at zero.
        EXPECT_EQ(row.Amount, 0) << row.ElementID;
        ingredients.push_back(row.ElementID);
    }
    // Every collectible a level goal can name needs its row.
    std::vector<std::string> collectibles;
    for (const auto& entry : board::EnumInfo<board::CollectibleType>::kEntries) {
        // None stands for no collectible and must not have a row.
        if (entry.value != board::CollectibleType::None) {
            collectibles.emplace_back(entry.name);
        }
    }
    // Vectors compare element by element, so the rows must also come in the order of the enum
    // entries.
    EXPECT_EQ(ingredients, collectibles);
    std::vector<std::string> buildings;
    for (const auto& row : shipped.GetCakeShopListData()) {
        buildings.push_back(row.ShopID);
    }
    EXPECT_EQ(buildings, (std::vector<std::string>{"Store", "Lab", "Shop"}));
    EXPECT_TRUE(shipped.GetExteriorsListData().Fetch().empty());
    EXPECT_TRUE(shipped.GetCakeData().Fetch().empty());
}

TEST(DataService, AlterTableCreatesOnlyMissingTables) {
    TempFolder folder;
    DataService fresh(folder.Path() / "fresh.db");
    // All four tables are absent here, and the message names just one of them.
    EXPECT_EQ(fresh.FindDamage(), "table CakeShop is missing");
    fresh.AlterTable<CakeShop>();
    fresh.AlterTable<CakeShopExterior>();
    fresh.AlterTable<CakeShopRecipe>();
    fresh.AlterTable<CakeElementCollect>();
    EXPECT_EQ(fresh.FindDamage(), std::nullopt);

    // The ID given here is not kept: the row is stored under ID 1, as the check below shows.
    EXPECT_EQ(fresh.InsertExteriorData({.ID = 40, .ExteriorID = "Bush1", .Using = 1}), 1);
    // A second call on an existing table must leave its rows in place.
    fresh.AlterTable<CakeShopExterior>();
    EXPECT_EQ(fresh.GetExteriorData("Bush1"),
              (CakeShopExterior{.ID = 1, .ExteriorID = "Bush1", .Using = 1}));
}

TEST(DatabaseFile, FirstStartCopiesTheShippedFileAndLaterStartsOpenItUnchanged) {
    TempFolder folder;
    // The data folder does not exist yet, so opening the database has to create it.
    const DatabaseLocation location{folder.Path() / "data", BuiltShippedDatabase()};
    {
        cf::log::Capture log;
        auto first = OpenDataService(location);
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(log.HasError());
        auto egg = first->GetElementData("Egg");
        egg.Amount = 7;
        // The change must be on disk once the service is destroyed at the end of this block,
        // because the second start reads it from the file.
        first->UpdateDB(egg);
    }
    cf::log::Capture log;
    auto second = OpenDataService(location);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetElementData("Egg").Amount, 7);
    // No word of copying in the log shows that the player's file was opened, not replaced.
    EXPECT_EQ(log.Text().find("copied"), std::string::npos) << log.Text();
    EXPECT_FALSE(log.HasError());
    // The player's 7 eggs went into the copy; the shipped file still has 0.
    EXPECT_EQ(DataService(BuiltShippedDatabase()).GetElementData("Egg").Amount, 0);
}

struct DamageCase {
    const char* name;
    // Called with the database path while nothing is there yet, and leaves something unusable in
    // its place.
    std::function<void(const fs::path&)> damage;
    const char* reason;  // part of the logged error
};

TEST(DatabaseFile, DamagedFileIsKeptAsideAndReplacedByTheShippedCopy) {
    const std::vector<DamageCase> cases = {
        {"garbage bytes",
         [](const fs::path& path) { WriteBytes(path, std::string(3000, '\x5a') + "not sqlite"); },
         "not a database"},
        {"page overwritten",
         [](const fs::path& path) {
             fs::copy_file(BuiltShippedDatabase(), path);
             std::string bytes = ReadBytes(path);
             ASSERT_GT(bytes.size(), 8192u);
             for (std::size_t i = 4096; i < 8192; ++i) {
                 bytes[i] = static_cast<char>(i * 7);
             }
             WriteBytes(path, bytes);
         },
         "malformed"},
        {"missing column",
         [](const fs::path& path) {
             fs::copy_file(BuiltShippedDatabase(), path);
             Execute(path, "ALTER TABLE CakeElementCollect DROP COLUMN Amount");
         },
         "table CakeElementCollect has no column Amount"},
        {"folder in its place", [](const fs::path& path) { fs::create_directory(path); },
         "Crumbfold.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path path = DatabasePath(folder.Path());
        c.damage(path);
        const bool wasFile = fs::is_regular_file(path);
        const std::string damagedBytes = wasFile ? ReadBytes(path) : "";

        cf::log::Capture log;
        auto service = OpenDataService({folder.Path(), BuiltShippedDatabase()});

        ASSERT_NE(service, nullptr);
        EXPECT_EQ(service->GetElementData("Sugar").Amount, 0);
        EXPECT_EQ(log.ErrorCount(), 1) << log.Text();
        EXPECT_NE(log.Text().find(path.string()), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.reason), std::string::npos) << log.Text();
        const auto aside = DamagedCopies(folder.Path());
        ASSERT_EQ(aside.size(), 1u);
        if (wasFile) {
            EXPECT_EQ(ReadBytes(aside[0]), damagedBytes);
        }
    }
}

// A sound file that lost part of its content keeps every row it still has.
TEST(DatabaseFile, LostTablesAndRowsComeBackFromTheShippedCopyAndTheRestIsKept) {
    TempFolder folder;
    const fs::path path = DatabasePath(folder.Path());
    fs::copy_file(BuiltShippedDatabase(), path);
    Execute(path,
            "UPDATE CakeElementCollect SET Amount = 7 WHERE ElementID IN ('Egg', 'Milk');"
            "DELETE FROM CakeElementCollect WHERE ElementID IN ('Sugar', 'Flour');"
            "UPDATE CakeShop SET Level = 3 WHERE ShopID = 'Lab';"
            "DELETE FROM CakeShop WHERE ShopID = 'Store';"
            "INSERT INTO CakeShopRecipe (CakeID, Level) VALUES ('Cake1', 2);"
            "DROP TABLE CakeShopExterior;");
    {
        cf::log::Capture log;
        auto service = OpenDataService({folder.Path(), BuiltShippedDatabase()});
        ASSERT_NE(service, nullptr);
        EXPECT_TRUE(DamagedCopies(folder.Path()).empty());
        EXPECT_EQ(log.ErrorCount(), 3) << log.Text();
        EXPECT_NE(log.Text().find("table CakeShopExterior was missing"), std::string::npos);
        EXPECT_NE(log.Text().find("CakeElementCollect had lost 2 row(s)"), std::string::npos);
        EXPECT_NE(log.Text().find("CakeShop had lost 1 row(s)"), std::string::npos);
        EXPECT_EQ(service->GetElementData("Egg").Amount, 7);
        EXPECT_EQ(service->GetElementData("Milk").Amount, 7);
        EXPECT_EQ(service->GetElementData("Sugar").Amount, 0);
        EXPECT_EQ(service->GetElementData("Flour").Amount, 0);
        EXPECT_EQ(service->GetCakeShopData("Lab")->Level, 3);
        EXPECT_EQ(service->GetCakeShopData("Store")->Level, 1);
        EXPECT_EQ(service->GetCakeData("Cake1")->Level, 2);
        EXPECT_TRUE(service->GetExteriorsListData().Fetch().empty());
    }
    cf::log::Capture log;
    EXPECT_NE(OpenDataService({folder.Path(), BuiltShippedDatabase()}), nullptr);
    EXPECT_FALSE(log.HasError()) << "each repair is made and logged once: " << log.Text();
}

TEST(DatabaseFile, AmountsThatAreNotSmallIntegersAreReadWithALoggedWord) {
    TempFolder folder;
    const fs::path path = DatabasePath(folder.Path());
    fs::copy_file(BuiltShippedDatabase(), path);
    Execute(path,
            "UPDATE CakeElementCollect SET Amount = 'lots' WHERE ElementID = 'Egg';"
            "UPDATE CakeElementCollect SET Amount = '12' WHERE ElementID = 'Milk';"
            "UPDATE CakeElementCollect SET Amount = NULL WHERE ElementID = 'Flour';"
            "UPDATE CakeElementCollect SET Amount = 1099511627776 WHERE ElementID = 'Sugar';"
            "UPDATE CakeElementCollect SET Amount = -1099511627776 WHERE ElementID = 'Cake';"
            "UPDATE CakeElementCollect SET Amount = 2.5 WHERE ElementID = 'Donut';");
    auto service = OpenDataService({folder.Path(), BuiltShippedDatabase()});
    ASSERT_NE(service, nullptr);
    cf::log::Capture log;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(service->GetElementData("Egg").Amount, 0);
        EXPECT_EQ(service->GetElementData("Milk").Amount, 12);
        EXPECT_EQ(service->GetElementData("Flour").Amount, 0);
        EXPECT_EQ(service->GetElementData("Sugar").Amount, 2147483647);
        EXPECT_EQ(service->GetElementData("Cake").Amount, -2147483648);
        EXPECT_EQ(service->GetElementData("Donut").Amount, 2);
        EXPECT_EQ(service->GetElementData("Choco").Amount, 0);
    }
    // '12' became the integer 12 on the way in (the column's affinity); the other five are damage.
    EXPECT_EQ(log.ErrorCount(), 5) << log.Text();
    for (const char* word : {"is the text \"lots\", not a number", "is NULL",
                             "is 1099511627776, beyond 32 bits", "is the fraction 2.5"}) {
        EXPECT_NE(log.Text().find(word), std::string::npos) << word << "\n" << log.Text();
    }
}

TEST(DatabaseFile, WithoutAShippedCopyTheGameRunsWithoutADatabase) {
    TempFolder folder;
    const DatabaseLocation location{folder.Path(), folder.Path() / "missing" / "Crumbfold.db"};
    {
        cf::log::Capture log;
        EXPECT_EQ(OpenDataService(location), nullptr);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_NE(log.Text().find("missing/Crumbfold.db"), std::string::npos) << log.Text();
        // A failed copy must not leave an empty or partial file for the next start to open.
        EXPECT_FALSE(fs::exists(DatabasePath(folder.Path())));
    }
    WriteBytes(DatabasePath(folder.Path()), "garbage");
    cf::log::Capture log;
    EXPECT_EQ(OpenDataService(location), nullptr);
    // Both problems are reported, the unusable file and the absent shipped copy. The garbage is
    // set aside even though nothing can replace it.
    EXPECT_EQ(log.ErrorCount(), 2) << log.Text();
    EXPECT_EQ(DamagedCopies(folder.Path()).size(), 1u);
}

TEST(DatabaseFile, ADamagedShippedCopyIsNotLeftInTheDataFolder) {
    TempFolder folder;
    const fs::path shipped = folder.Path() / "shipped.db";
    WriteBytes(shipped, std::string(2048, 'x'));

    cf::log::Capture log;
    EXPECT_EQ(OpenDataService({folder.Path() / "data", shipped}), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_NE(log.Text().find("shipped.db"), std::string::npos) << log.Text();
    // The copy is found unusable only once it is in the data folder, so it has to be removed
    // again. Otherwise the next start would take it for the player's own file.
    EXPECT_FALSE(fs::exists(DatabasePath(folder.Path() / "data")));
}

}  // namespace
}  // namespace cf::persistence
