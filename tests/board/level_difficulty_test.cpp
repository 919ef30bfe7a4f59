#include "board/level_difficulty.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "board/gameplay_constants.h"
#include "board/level_validation.h"

namespace cf::board {
namespace {

TEST(LevelDifficulty, TheHardestTenthIsMarkedAndNeverLostLevelsAreNot) {
    std::map<int, float> rates;
    for (int level = 1; level <= 100; ++level) {
        rates[level] = static_cast<float>(level) / 100.0f;  // level 1 hardest, 100 never lost
    }
    const LevelDifficulty table = MeasuredDifficulty(rates, 50);
    int hard = 0;
    int superHard = 0;
    for (int level = 1; level <= 100; ++level) {
        hard += table.MarkOf(level) == DifficultyMark::Hard ? 1 : 0;
        superHard += table.MarkOf(level) == DifficultyMark::SuperHard ? 1 : 0;
    }
    EXPECT_EQ(hard + superHard, 10);
    EXPECT_EQ(superHard, 3);
    EXPECT_EQ(table.MarkOf(1), DifficultyMark::SuperHard);
    EXPECT_EQ(table.MarkOf(10), DifficultyMark::Hard);
    EXPECT_EQ(table.MarkOf(11), DifficultyMark::None);
    EXPECT_EQ(table.MarkOf(150), DifficultyMark::None) << "not listed";

    std::map<int, float> tied;
    for (int level = 1; level <= 20; ++level) {
        tied[level] = level == 1 ? 0.2f : 0.5f;
    }
    const LevelDifficulty cut = MeasuredDifficulty(tied, 50);
    EXPECT_EQ(cut.MarkOf(1), DifficultyMark::SuperHard) << "the one level below the tie";
    EXPECT_EQ(cut.MarkOf(2), DifficultyMark::None) << "a tie across the cut stays unmarked";

    std::map<int, float> easy{{1, 1.0f}, {2, 1.0f}};
    EXPECT_EQ(MeasuredDifficulty(easy, 10).MarkOf(1), DifficultyMark::None);
}

TEST(LevelDifficulty, TheFileRoundTripsAndBadFilesNameTheField) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("difficulty_" + std::to_string(::getpid()) + ".json");
    const LevelDifficulty table = MeasuredDifficulty({{1, 0.5f}, {2, 0.25f}, {3, 1.0f}}, 20);
    std::ofstream(path) << DifficultyJsonText(table);
    const LevelDifficulty read = ReadLevelDifficulty(path, "difficulty.json");
    EXPECT_EQ(read.Plays, 20);
    EXPECT_EQ(read.Levels.size(), 3u);
    EXPECT_EQ(read.MarkOf(2), table.MarkOf(2));

    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"Plays": 0, "HardAtOrBelow": 0.5, "SuperHardAtOrBelow": 0.2, "Levels": []})",
         "difficulty.json: Plays is 0, must be at least 1"},
        {R"({"Plays": 5, "HardAtOrBelow": 0.1, "SuperHardAtOrBelow": 0.2, "Levels": []})",
         "difficulty.json: SuperHardAtOrBelow is above HardAtOrBelow"},
        {R"({"Plays": 5, "HardAtOrBelow": 0.5, "SuperHardAtOrBelow": 0.2,
             "Levels": [{"Level": 1, "WinRate": 1.5}]})",
         "difficulty.json: Levels[0].WinRate is 1.500000, must be in [0, 1]"},
        {R"({"Plays": 5, "HardAtOrBelow": 0.5, "SuperHardAtOrBelow": 0.2,
             "Levels": [{"Level": 2, "WinRate": 0.5}, {"Level": 2, "WinRate": 0.5}]})",
         "difficulty.json: Levels[1].Level is 2 after level 2; levels go up, each once"},
    };
    for (const Case& c : cases) {
        std::ofstream(path) << c.text;
        try {
            ReadLevelDifficulty(path, "difficulty.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const DataError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace cf::board

namespace cf::board {
namespace {

TEST(LevelDifficulty, ValidationWantsEveryLevelOnce) {
    LevelDifficulty table;
    table.Plays = 1;
    for (int level = 2; level <= GameplayConstants::MaxLevel + 1; ++level) {
        table.Levels.push_back({level, 0.5f});
    }
    std::vector<std::string> problems;
    for (const ContentProblem& problem : ValidateDifficulty(table, "levels/difficulty.json")) {
        problems.push_back(problem.ToString());
    }
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "levels/difficulty.json: Levels[199].Level is 201; the game has levels 1 to 200",
                  "levels/difficulty.json: Levels has no entry for level 1; measure it with "
                  "crumbfold-sim bot --levels 1 --difficulty"}));
}

}  // namespace
}  // namespace cf::board
