#include "play/popups/start_game_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "board/file_utils.h"
#include "platform/random/random.h"
#include "play/popups/popup_fixture.h"

namespace cf::play {
namespace {

using test::PopupFixture;

// Level 42: collect 12 of colour 3, 8 of the second colour of this play, 4 eggs.
class StartGamePopupTest : public ::testing::Test {
protected:
    StartGamePopupTest() {
        const auto file = std::filesystem::temp_directory_path() /
                          ("start_popup_level_" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << R"({
            "Number": 42, "Width": 1, "Height": 1, "Moves": 20,
            "Star1Score": 100, "Star2Score": 200, "Star3Score": 300,
            "Tiles": [{}],
            "Goals": [
                {"Type": 0, "ColorTileType": 2, "Amount": 12},
                {"Type": 1, "RandomColorTileType": 1, "Amount": 8},
                {"Type": 4, "CollectibleType": 5, "Amount": 4}
            ],
            "AvailableColors": [0, 2, 4, 5]
        })";
        board::FileUtils::RegisterLevel(*ui.levels, file);
        std::filesystem::remove(file);
        ui.OpenMapScreen();
    }

    StartGamePopup& OpenLevel(int level) {
        return ui.Open<StartGamePopup>(
            popup_names::StartGame, [level](StartGamePopup& popup) { popup.LoadLevelData(level); });
    }

    PopupFixture ui;
};

TEST_F(StartGamePopupTest, ShowsTheLevelBestScoreAndGoalsAndFixesTheColourOrder) {
    ui.services.Random().Seed(7);
    ui.Prefs().SetInt("level_score_42", 1234);
    StartGamePopup& popup = OpenLevel(42);
    prefs::Preferences& store = ui.Prefs();

    EXPECT_EQ(ui.Text(popup.levelText), "LEVEL 42");
    EXPECT_EQ(ui.Text(popup.scoreText), "1234");
    ASSERT_EQ(store.GetInt("num_available_colors"), 4);
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        order.push_back(store.GetInt("available_colors_" + std::to_string(i), -1));
    }
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 2, 4, 5})) << "a shuffle of the level's colours";

    ASSERT_EQ(popup.goalItems.size(), 3u);
    EXPECT_EQ(ui.Sprite(popup.goalItems[0].tileImage), "tile_color3");
    EXPECT_EQ(ui.Text(popup.goalItems[0].amountText), "12");
    EXPECT_EQ(ui.Sprite(popup.goalItems[1].tileImage), "tile_color" + std::to_string(order[1] + 1))
        << "a random-colour goal shows the colour its entry stands for in this play";
    EXPECT_EQ(ui.Text(popup.goalItems[1].amountText), "8");
    EXPECT_EQ(ui.Sprite(popup.goalItems[2].tileImage), "collectible_egg");
    ASSERT_EQ(popup.powerupButtons.size(), 3u);
    EXPECT_EQ(popup.GetFirstPowerup()->Type(), board::PowerupType::SuperBomb);
    for (const auto& button : popup.powerupButtons) {
        EXPECT_EQ(button->Face(), "badge_buy") << "none owned";
    }
}

TEST_F(StartGamePopupTest, ShowsTheBestStarsStored) {
    struct Case {
        int stored;
        std::vector<bool> shown;
    };
    for (const Case& c : {Case{0, {false, false, false}}, Case{1, {true, false, false}},
                          Case{2, {true, true, false}}, Case{3, {true, true, true}},
                          Case{4, {false, false, false}}}) {
        ui.Prefs().SetInt("level_stars_42", c.stored);
        StartGamePopup& popup = OpenLevel(42);
        const scene::ObjectId stars[3] = {popup.star1Image, popup.star2Image, popup.star3Image};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ui.Shown(stars[i]), c.shown[i]) << c.stored << " stored, star " << i + 1;
        }
        ui.Screen().CloseCurrentPopup();
        ui.RunFor(0.6);
    }
}

TEST_F(StartGamePopupTest, PlayCommitsTheChoiceStoresTheLevelAndOpensTheGame) {
    prefs::Preferences& stored = ui.Prefs();
    stored.SetInt("num_lives", 0);
    stored.SetInt("num_boosters_5", 3);
    stored.SetInt("use_boosters_4", 1);  // chosen at an earlier start
    StartGamePopup& popup = OpenLevel(42);
    ui.Tap(popup, "FiveMove");
    ui.Tap(popup, "play");
    EXPECT_EQ(stored.GetInt("num_boosters_5"), 2);
    EXPECT_EQ(stored.GetInt("use_boosters_5"), 1);
    EXPECT_EQ(stored.GetInt("use_boosters_4"), 0);
    EXPECT_EQ(stored.GetInt("last_selected_level"), 42);
    ui.RunFor(1.2);
    EXPECT_EQ(ui.shell.Manager().CurrentName(), "GameScreen") << "lives are not looked at";
}

}  // namespace
}  // namespace cf::play
