#include "village/catalogue_data.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sim/catalogue_check.h"

namespace cf::village {
namespace {

const std::filesystem::path kAssets = CRUMBFOLD_SOURCE_ASSETS;

const std::set<std::string, std::less<>> kSprites = {
    "site", "store", "lab", "shop", "tree", "tree2", "bench", "bench_flipped", "pic"};

// A sound catalogue of one item per kind, where a case replaces one piece of text.
std::string Catalogue(const std::string& firstItem =
                          R"({"Name": "Oak", "Icon": "tree", "Type": 0, "Level": 4, "Price": 3})") {
    std::string items = firstItem;
    const std::array<const char*, 7> others = {
        R"({"Name": "Bush", "Icon": "pic", "Type": 1, "Level": 5, "Price": 4})",
        R"({"Name": "Lamp", "Icon": "pic", "Type": 2, "Level": 5, "Price": 4})",
        R"({"Name": "Bench", "Icon": "bench", "RotateIcon": "bench_flipped", "Type": 3, "Level": 5, "Price": 4})",
        R"({"Name": "Fount", "Icon": "pic", "Type": 4, "Level": 5, "Price": 4})",
        R"({"Name": "Tile", "Icon": "pic", "Type": 5, "Level": 5, "Price": 4})",
        R"({"Name": "Barn", "Icon": "pic", "Type": 6, "Level": 5, "Price": 4})",
        R"({"Name": "House", "Icon": "pic", "Type": 7, "Level": 5, "Price": 4})"};
    for (const char* other : others) {
        items += std::string(",\n") + other;
    }
    return R"({"buildingsData": [{"BuildingID": "Construction", "Icon": "site"},
      {"BuildingID": "Store", "Icon": "store", "Upgrades": [{"Cost": 300, "Icon": "pic"}]},
      {"BuildingID": "Lab", "Icon": "lab"}, {"BuildingID": "Shop", "Icon": "shop"}],
     "exteriorsData": {"ExteriorID": "Village", "Items": [)" +
           items + "]}}";
}

CakeGameData Read(const std::string& text) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("catalogue_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ".json");
    std::ofstream(path) << text;
    CakeGameData data = ReadCakeGameData(path, "catalogue/CakeGameData.json", kSprites);
    std::filesystem::remove(path);
    return data;
}

TEST(CakeGameData, TheShippedCatalogueIsSoundAndFillsEveryGroupThreeWays) {
    const CakeGameData data = ReadCakeGameData(kAssets / kCatalogueFile,
                                               std::string(kCatalogueFile), KnownSprites(kAssets));
    std::array<int, kDecorationTypeCount> perType{};
    for (const CakeExteriorItem& item : data.exteriorsData.Items) {
        ++perType[static_cast<std::size_t>(item.Type)];
    }
    for (int count : perType) {
        EXPECT_GE(count, 3);
    }
    EXPECT_EQ(data.buildingsData[0].BuildingID, kConstructionId);
    ASSERT_NE(data.FindBuilding("Store"), nullptr);
    EXPECT_GT(data.FindBuilding("Store")->MaxLevel(), 1);

    std::ostringstream curve;
    EXPECT_TRUE(
        sim::CheckCatalogue(kAssets, kAssets.parent_path() / "docs/balance/levels.csv", curve)
            .empty());
    EXPECT_NE(curve.str().find("  200"), std::string::npos) << curve.str();
}

TEST(CakeGameData, FaultsNameTheFieldAndTheReason) {
    struct Case {
        std::string text;
        std::string field;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {Catalogue(
             R"({"Name": "Oak", "Icon": "tree", "Type": 0, "Level": 4, "Price": 3, "Colour": 1})"),
         "exteriorsData.Items[0].Colour", "is not a field of CakeExteriorItem"},
        {Catalogue(R"({"Name": "Oak", "Icon": "tree", "Type": 8, "Level": 4, "Price": 3})"),
         "exteriorsData.Items[0].Type", "DecorationType"},
        {Catalogue(R"({"Name": "Oak", "Icon": "tree", "Type": 0, "Level": "4", "Price": 3})"),
         "exteriorsData.Items[0].Level", "string"},
        {Catalogue(R"({"Name": "Bush", "Icon": "tree", "Type": 0, "Level": 4, "Price": 3})"),
         "exteriorsData.Items[1].Name", "repeats \"Bush\" of Items[0]"},
        {Catalogue(R"({"Name": "Oak", "Icon": "oak_tree", "Type": 0, "Level": 4, "Price": 3})"),
         "exteriorsData.Items[0].Icon", "\"oak_tree\", which no atlas holds"},
        {Catalogue(R"({"Name": "Bench2", "Icon": "bench", "Type": 3, "Level": 4, "Price": 3})"),
         "exteriorsData.Items[0].RotateIcon", "mirrored"},
        {Catalogue(R"({"Name": "Oak", "Icon": "tree", "Type": 0, "Level": 4, "Price": -1})"),
         "exteriorsData.Items[0].Price", "is -1"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.text);
            ADD_FAILURE() << "no error for " << c.field;
        } catch (const board::DataError& error) {
            EXPECT_EQ(error.File(), "catalogue/CakeGameData.json");
            EXPECT_EQ(error.Field(), c.field) << error.what();
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.what();
        }
    }
    EXPECT_NO_THROW(Read(Catalogue()));
}

TEST(CakeGameData, TheMedianStarCurveCountsTheMiddlePlayOfEachLevel) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "curve_test.csv";
    // Level 1: median 1 star; level 2: 3 stars (most plays three-starred); level 3: 0.
    std::ofstream(path) << "level,stars_0,stars_1,stars_2,stars_3\n1,10,50,20,20\n2,0,10,10,80\n"
                           "3,60,20,10,10\n";
    EXPECT_EQ(sim::MedianStarCurve(path), (std::vector<int>{0, 1, 4, 4}));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace cf::village
