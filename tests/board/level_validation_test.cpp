/*
 * Tests the checks that decide whether a level or the configuration is fit to play. Boards are
 * drawn as rows of letters, turned into LevelData by Board, given goals by With, and passed to
 * ValidateLevel in memory. Tables of BrokenLevel entries go through ExpectOneProblem, which
 * demands exactly one problem per fixture, so a board must be sound apart from its one fault.
 * Whole asset folders go through ValidateGameContent, which also reports files that do not load.
 * The configuration is checked on its own at the end.
 */
#include "board/level_validation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/level_data.h"
#include "platform/temp_dir.h"

namespace cf::board {
namespace {

// A board from rows of one letter per cell:
//   .  plain tile (permutation entry 1)   1  a Color1 tile      #  hole
//   j  tile on jelly    i  tile on ice    p  tile on a plot     o  tile on a root
//   W  waffle (1 layer)   G  grass   S  stone   H  honey spawner   V  honey vase
//   E  egg    B  Color1 basket needing 4    T  Color1 time bomb    F  butterfly
LevelData Board(int number, const std::vector<std::string>& rows) {
    // The defaults here are chosen to break no rule, apart from the goals, which stay empty until
    // With sets them.
    LevelData level;
    level.Number = number;
    // Takes the width from the first row, so there must be at least one row and the others must be
    // equally long. Cells are stored row by row: the cell at column x, row y is entry x + y ×
    // Width, so column 2 of row 1 on a 5-column board is Tiles[7].
    level.Width = static_cast<int>(rows.front().size());
    level.Height = static_cast<int>(rows.size());
    // The goal limits in the tests follow from these 20 moves: at 4 tiles a move a tile goal may
    // ask for 80, and at 2 moves an egg an egg goal may ask for 10.
    level.Moves = 20;
    level.Star1Score = 1000;
    level.Star2Score = 2000;
    level.Star3Score = 3000;
    level.AvailableColors = {ColorTileType::Color1, ColorTileType::Color2, ColorTileType::Color3,
                             ColorTileType::Color4};
    for (const std::string& row : rows) {
        for (const char c : row) {
            LevelTileData tile;
            // The starting point of each cell. The cover letters j, i, p and o change only the
            // slot, so an ordinary tile still lies on the cover.
            tile.TileType = TileType::RandomColor;
            switch (c) {
                case '1':
                    // The colour is left at its zero value, which is Color1 in the letter table
                    // above.
                    tile.TileType = TileType::Color;
                    break;
                case '#':
                    tile.TileType = TileType::Hole;
                    break;
                case 'j':
                    tile.SlotType = SlotType::Jelly;
                    break;
                case 'i':
                    tile.SlotType = SlotType::Ice;
                    tile.Level = 1;
                    break;
                case 'p':
                    tile.SlotType = SlotType::Plot;
                    break;
                case 'o':
                    tile.SlotType = SlotType::Root;
                    break;
                case 'W':
                    tile.TileType = TileType::Blocker;
                    tile.BlockerType = BlockerType::Waffle;
                    tile.Level = 1;
                    break;
                case 'G':
                case 'S':
                case 'H':
                case 'V':
                    tile.TileType = TileType::Blocker;
                    // These four blockers keep Level at 0, while the waffle above needs its layer
                    // count there.
                    tile.BlockerType = c == 'G'   ? BlockerType::Grass
                                       : c == 'S' ? BlockerType::Stone
                                       : c == 'H' ? BlockerType::Spawner
                                                  : BlockerType::HoneyVase;
                    break;
                case 'E':
                    tile.TileType = TileType::Collectible;
                    tile.CollectibleType = CollectibleType::Egg;
                    break;
                case 'B':
                case 'T':
                    tile.TileType = c == 'B' ? TileType::Basket : TileType::TimeBomb;
                    // Level is what the basket still needs here, so a B can be filled by four
                    // tiles.
                    tile.Level = 4;
                    break;
                case 'F':
                    tile.TileType = TileType::Butterfly;
                    break;
                // The dot ends up here, and so does any letter without a case of its own: both
                // give a plain tile.
                default:
                    break;
            }
            level.Tiles.push_back(tile);
        }
    }
    return level;
}

// Fields not set here keep their defaults. The helpers below add the one selector that matches
// their goal type.
LevelGoalData Goal(GoalType type, int amount) {
    LevelGoalData goal;
    goal.Type = type;
    goal.Amount = amount;
    return goal;
}

LevelGoalData Slots(SlotType slot, int amount) {
    LevelGoalData goal = Goal(GoalType::CollectSlots, amount);
    goal.SlotType = slot;
    return goal;
}

LevelGoalData Blockers(BlockerType blocker, int amount) {
    LevelGoalData goal = Goal(GoalType::CollectBlockers, amount);
    goal.BlockerType = blocker;
    return goal;
}

LevelGoalData Eggs(int amount) {
    LevelGoalData goal = Goal(GoalType::CollectCollectibles, amount);
    goal.CollectibleType = CollectibleType::Egg;
    return goal;
}

// Takes the level by value, so the caller's board is left as it was, and replaces the whole goal
// list.
LevelData With(LevelData level, std::vector<LevelGoalData> goals) {
    level.Goals = std::move(goals);
    return level;
}

const std::vector<std::string> kPlain = {".....", ".....", ".....", ".....", "....."};

// Number 200 lies past the introductions these tests touch. Fixtures that use ice or butterflies
// need such a number, because the same pieces are refused on levels 20 and 100.
LevelData Plain(int number = 200) {
    return With(Board(number, kPlain), {Goal(GoalType::CollectTiles, 20)});
}

std::string Describe(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& problem : problems) {
        text += "\n  " + problem.ToString();
    }
    // Each problem starts on an indented line of its own. An empty list gives " none", so that a
    // failure message still reads well after its colon.
    return text.empty() ? " none" : text;
}

// One fixture with the single problem it must raise. The field has to match exactly, while the
// reason may be any part of the real text, so its wording can grow without breaking the table.
struct BrokenLevel {
    const char* what;
    LevelData level;
    std::string field;
    std::string reason;  // a part of it
};

// Each fixture breaks one rule and must raise exactly that problem.
void ExpectOneProblem(const BrokenLevel& c) {
    const auto problems = ValidateLevel(c.level, "t.json");
    // Ends this function only, not the calling test, so the remaining cases of a table still run.
    // It also keeps problems[0] from being read when the list is empty.
    ASSERT_EQ(problems.size(), 1u) << c.what << ":" << Describe(problems);
    EXPECT_EQ(problems[0].file, "t.json");
    EXPECT_EQ(problems[0].field, c.field) << c.what << ": " << problems[0].ToString();
    EXPECT_NE(problems[0].reason.find(c.reason), std::string::npos)
        << c.what << ": " << problems[0].ToString();
}

TEST(LevelValidation, TheShippedLevelsAndConfigurationPass) {
    // Without an argument the check runs on the shipped assets, so a bad edit to a level fails
    // here with each problem listed.
    const auto problems = ValidateGameContent();
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << Describe(problems);
}

TEST(LevelValidation, AFixtureThatBreaksNothingPasses) {
    EXPECT_TRUE(ValidateLevel(Plain(), "t.json").empty());
    // Mixes many pieces to show that they do not raise problems by themselves. The board has one
    // egg and one butterfly for goals of 3 and 4, so goals may count on pieces that arrive later.
    // The egg also stands above a waffle in column 0 and passes, whereas an egg above a stone is
    // rejected further down.
    const LevelData mixed =
        With(Board(200, {"E.H..", ".j.o.", "W.Vp.", "..i.B", ".F..."}),
             {Eggs(3), Blockers(BlockerType::Waffle, 1), Goal(GoalType::CollectButterfly, 4)});
    EXPECT_TRUE(ValidateLevel(mixed, "t.json").empty()) << Describe(ValidateLevel(mixed, "t.json"));
}

TEST(LevelValidation, RecordRulesNameTheField) {
    // Each call starts from a new Plain level, so a change made for one case cannot leak into the
    // next.
    auto changed = [](std::function<void(LevelData&)> change) {
        LevelData level = Plain();
        change(level);
        return level;
    };
    const std::vector<BrokenLevel> cases = {
        {"ten columns",
         With(Board(200, {"..........", ".........."}), {Goal(GoalType::CollectTiles, 20)}),
         "Width", "at most 9 columns"},
        {"two colours", changed([](LevelData& l) { l.AvailableColors.resize(2); }),
         "AvailableColors", "has 2 colours"},
        {"a colour twice",
         changed([](LevelData& l) { l.AvailableColors[3] = ColorTileType::Color1; }),
         "AvailableColors[3]", "repeats Color1"},
        {"no moves", changed([](LevelData& l) { l.Moves = 0; }), "Moves", "at least 1"},
        {"stars not rising", changed([](LevelData& l) { l.Star2Score = 1000; }), "Star2Score",
         "not above Star1Score"},
        {"tile of a missing colour", changed([](LevelData& l) {
             l.Tiles[3].TileType = TileType::Color;
             // The plain board offers Color1 to Color4, so a tile of Color6 could not belong to
             // it.
             l.Tiles[3].ColorTileType = ColorTileType::Color6;
         }),
         "Tiles[3].ColorTileType", "not among AvailableColors"},
        {"permutation entry past the colours", changed([](LevelData& l) {
             // Entry 5 of the colour permutation does not exist when the level has four colours.
             l.Tiles[4].RandomColorTileType = RandomColorTileType::RandomColor5;
         }),
         "Tiles[4].RandomColorTileType", "the level has 4 colours"},
        {"cover on a hole", changed([](LevelData& l) {
             l.Tiles[0].TileType = TileType::Hole;
             l.Tiles[0].SlotType = SlotType::Jelly;
         }),
         "Tiles[0].SlotType", "holes have no cover"},
        {"four-layer waffle", changed([](LevelData& l) {
             l.Tiles[7].TileType = TileType::Blocker;
             l.Tiles[7].BlockerType = BlockerType::Waffle;
             // One layer past the limit of 3, the smallest value that must fail.
             l.Tiles[7].Level = 4;
         }),
         "Tiles[7].Level", "at most 3"},
        {"empty basket", changed([](LevelData& l) { l.Tiles[7].TileType = TileType::Basket; }),
         "Tiles[7].Level", "at least 1"},
        {"ice under a basket", changed([](LevelData& l) {
             l.Tiles[7].TileType = TileType::Basket;
             l.Tiles[7].SlotType = SlotType::Ice;
             // A basket with Level 0 is a problem of its own, as the case before shows. Setting 2
             // leaves the ice as the only fault: basket and ice would both take their count from
             // this one field.
             l.Tiles[7].Level = 2;
         }),
         "Tiles[7].SlotType", "both read Level"},
        {"ice on level 20",
         With(Board(20, {".....", "..i..", "....."}), {Goal(GoalType::CollectTiles, 20)}),
         "Tiles[7].SlotType", "before its introduction on level 32"},
        {"butterfly goal on level 100",
         With(Board(100, kPlain), {Goal(GoalType::CollectButterfly, 3)}), "Goals[0].Type",
         "brings in Butterfly"},
    };
    // The last two cases depend on the level number. Ice on level 20 comes before its introduction
    // on level 32, and a butterfly goal is refused on level 100 even though the board holds no
    // butterfly, because the goal itself brings them in.
    for (const BrokenLevel& c : cases) {
        ExpectOneProblem(c);
    }
}

TEST(LevelValidation, GoalsTheBoardCannotMeetAreCaught) {
    // Amounts sit just past what the board allows. With 20 moves, 81 tiles exceed 20 × 4 = 80 and
    // 11 eggs exceed 20 / 2 = 10. One plot and two roots do not make 3 plots, and one spawner and
    // two vases do not make 3 spawners. The walled-in waffle at cell 0 has stones at 1 and 5; the
    // free cell 6 touches it only diagonally, which does not count as reaching it.
    const std::vector<BrokenLevel> cases = {
        {"no goal", With(Board(200, kPlain), {}), "Goals", "won before its first move"},
        {"four goals",
         With(Board(200, {"jB...", "....."}),
              {Goal(GoalType::CollectTiles, 5), Goal(GoalType::CollectRandomTiles, 5),
               Slots(SlotType::Jelly, 1), Goal(GoalType::CollectBasket, 1)}),
         "Goals", "shows 3"},
        {"the same goal twice",
         With(Board(200, {"j....", "....."}),
              {Slots(SlotType::Jelly, 1), Slots(SlotType::Jelly, 1)}),
         "Goals[1]", "same pieces as Goals[0]"},
        {"a reserved goal", With(Board(200, kPlain), {Goal(GoalType::CollectFood, 1)}),
         "Goals[0].Type", "CollectFood"},
        {"more jelly than the board has",
         With(Board(200, {"jj...", "....."}), {Slots(SlotType::Jelly, 3)}), "Goals[0].Amount",
         "the board has 2 Jelly cells"},
        {"roots counted as plots", With(Board(200, {"po...", ".o..."}), {Slots(SlotType::Plot, 3)}),
         "Goals[0].Amount", "only the starting plots bring it down"},
        {"a root goal", With(Board(200, {"o....", "....."}), {Slots(SlotType::Root, 1)}),
         "Goals[0].SlotType", "roots are never collected"},
        {"vases counted as honey",
         With(Board(200, {"H.V..", "...V."}), {Blockers(BlockerType::Spawner, 3)}),
         "Goals[0].Amount", "only the starting spawners bring it down"},
        {"a waffle walled in by stones",
         With(Board(200, {"WS...", "S....", "....."}), {Blockers(BlockerType::Waffle, 1)}),
         "Goals[0].Amount", "only 0 Waffle blockers can be reached"},
        {"an egg that starts at the bottom", With(Board(200, {".....", "E...."}), {Eggs(1)}),
         "Tiles[5]", "starts at the bottom of its column"},
        {"an egg over a hole at the bottom", With(Board(200, {".E...", ".#..."}), {Eggs(1)}),
         "Tiles[1]", "starts at the bottom of its column"},
        {"an egg above a stone", With(Board(200, {"..E..", ".....", "..S.."}), {Eggs(1)}),
         "Tiles[2]", "above the Stone at Tiles[12]"},
        {"eggs from the refill over a stone",
         With(Board(200, {".....", "....S", "....."}), {Eggs(2)}), "Goals[0].Amount",
         "the Stone at Tiles[9] would stay there"},
        {"an egg no goal asks for",
         With(Board(200, {"E....", "....."}), {Goal(GoalType::CollectTiles, 10)}),
         "Tiles[0].CollectibleType", "no goal asks for"},
        {"too many tiles for the moves",
         With(Board(200, kPlain), {Goal(GoalType::CollectTiles, 81)}), "Goals[0].Amount",
         "more than 4 a move"},
        {"a tile goal of a missing colour",
         [] {
             LevelGoalData goal = Goal(GoalType::CollectTiles, 10);
             // Ten tiles are well within the limit for 20 moves, so the colour is the only thing
             // wrong with this goal.
             goal.ColorTileType = ColorTileType::Color6;
             return With(Board(200, kPlain), {goal});
         }(),
         "Goals[0].ColorTileType", "no such tile ever appears"},
        {"too many eggs for the moves", With(Board(200, kPlain), {Eggs(11)}), "Goals[0].Amount",
         "each takes about 2 moves"},
        {"more baskets than the board has",
         With(Board(200, {"B....", "....."}), {Goal(GoalType::CollectBasket, 2)}),
         "Goals[0].Amount", "the board has 1 baskets"},
        {"butterflies with nowhere to appear",
         With(Board(200, {".....", "F....", "iiiii"}), {Goal(GoalType::CollectButterfly, 3)}),
         "Goals[0].Type", "no new butterfly can appear"},
    };
    // Where a problem is reported depends on what is at fault. An egg already on the board is
    // named by its cell, such as Tiles[2] above the stone at 2 + 2 × 5 = 12. Eggs that would come
    // from the refill have no cell yet, so the goal's Amount is named instead.
    for (const BrokenLevel& c : cases) {
        ExpectOneProblem(c);
    }
}

// The introduction levels: a good board passes, and each way of breaking it is named.
TEST(LevelValidation, TutorialLevelsHoldWhatTheTutorialShows) {
    // The tutorials point at fixed cell indices, so the width of a board matters as much as its
    // letters. With 5 columns the eggs are cells 6 and 8 and the chain is cells 10 to 13.
    const std::vector<std::string> firstGame = {".....", ".E.E.", "1111.", ".....", "....."};
    // With 6 columns the basket is cell 2 + 2 × 6 = 14. It needs 4, and the four tiles of its
    // colour at 2, 8, 13 and 12 form one chain, the step from 8 to 13 being diagonal.
    const std::vector<std::string> baskets = {"..1...", "..1...", "11B...", "......", "......"};
    // With 8 columns the waffles are cells 18, 25, 26 and 27, which matches the goal of 4 below.
    const std::vector<std::string> waffles = {"........", "........", "..W.....", ".WWW....",
                                              "........"};
    const LevelGoalData basketGoal = Goal(GoalType::CollectBasket, 1);
    const LevelGoalData waffleGoal = Blockers(BlockerType::Waffle, 4);
    // The sound boards are checked first, so that a problem in the table below can be put down to
    // the change made there.
    EXPECT_TRUE(ValidateLevel(With(Board(1, firstGame), {Eggs(2)}), "t.json").empty());
    EXPECT_TRUE(ValidateLevel(With(Board(6, baskets), {basketGoal}), "t.json").empty());
    EXPECT_TRUE(ValidateLevel(With(Board(9, waffles), {waffleGoal}), "t.json").empty());

    // Each board moves or removes one thing and adjusts the goal where needed, so that no second
    // problem appears. In the chain broken across rows, cells 10 to 13 are still consecutive
    // numbers of one colour, but with 6 columns cell 11 ends row 1 and cell 12 starts row 2, so
    // they do not touch. In the waffle case cell 27 is empty while four waffles remain, so the
    // goal of 4 can still be met.
    const std::vector<BrokenLevel> cases = {
        {"first game without its second egg",
         With(Board(1, {".....", ".E...", "1111.", ".....", "....."}), {Eggs(1)}),
         "Tiles[8].TileType", "shows an ingredient here"},
        {"first game chain of two colours",
         With(Board(1, {".....", ".E.E.", "11.1.", ".....", "....."}), {Eggs(2)}), "Tiles",
         "cells 10, 11, 12, 13 must be plain tiles of one colour"},
        {"first game chain broken across rows",
         With(Board(1, {"......", "E.E.11", "11...."}), {Eggs(2)}), "Tiles",
         "each touching the next"},
        {"first game board too small", With(Board(1, {"....", ".EE.", "...."}), {Eggs(2)}), "Tiles",
         "needs at least 14"},
        {"basket tutorial hand on a tile",
         With(Board(6, {"..B...", "..1...", "111...", "......", "......"}), {basketGoal}),
         "Tiles[14].TileType", "starts on a basket here"},
        {"basket tutorial tiles of another colour",
         With(Board(6, {"......", "..1...", "11B...", "......", "......"}), {basketGoal}), "Tiles",
         "tiles of its colour that one chain can link"},
        {"waffle tutorial cell without a waffle",
         With(Board(9, {"........", "........", "..W.....", ".WW.W...", "........"}), {waffleGoal}),
         "Tiles[27]", "frames a waffle here"},
        {"waffle tutorial board too small",
         With(Board(9, {"......", "......", "WWWW..", "......"}), {waffleGoal}), "Tiles",
         "needs at least 28"},
    };
    // The boards that are too small fall short by their cell count: 4 × 3 = 12 where 14 are
    // needed, and 6 × 4 = 24 where 28 are needed.
    for (const BrokenLevel& c : cases) {
        ExpectOneProblem(c);
    }
    // An introduction level must show its mechanic and ask for it.
    const auto jellyless = ValidateLevel(Plain(16), "t.json");
    // Both faults are reported, the board's before the goal's, and the indexed checks below rely
    // on that count and order.
    ASSERT_EQ(jellyless.size(), 2u) << Describe(jellyless);
    EXPECT_EQ(jellyless[0].ToString(), "t.json: Tiles holds no Jelly, but level 16 introduces it");
    EXPECT_EQ(jellyless[1].ToString(),
              "t.json: Goals has no goal for Jelly, but level 16 introduces it");
}

// Loading faults go through the game's own readers, and one bad file does not hide the others.
TEST(LevelValidation, FilesThatDoNotLoadAreReportedWithTheRest) {
    // The faults are made in a temporary copy, so the shipped levels are only read.
    testing::TempDir root;
    namespace fs = std::filesystem;
    const fs::path shipped = CRUMBFOLD_SOURCE_ASSETS;
    // No config folder: the configuration is missing too.
    fs::copy(shipped / "levels", root.Path() / "levels");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the validation reads it. Truncating replaces a file that was copied earlier.
    const auto write = [&](const fs::path& file, const std::string& text) {
        std::ofstream(root.Path() / file, std::ios::trunc) << text;
    };
    fs::remove(root.Path() / "levels" / "5.json");
    // Puts the contents of level 8 under the name of level 7, so the file is valid but its Number
    // does not fit. The overwrite option is needed because 7.json has already been copied, and
    // copy_file would otherwise throw.
    fs::copy_file(shipped / "levels" / "8.json", root.Path() / "levels" / "7.json",
                  fs::copy_options::overwrite_existing);
    // Cut off in the middle of the object, so it cannot be parsed and the problem names no field.
    write("levels/9.json", "{\"Number\": 9,");

    const auto problems = ValidateGameContent(root.Path());
    std::vector<std::string> files;
    for (const ContentProblem& problem : problems) {
        // When the problem has no field the entry ends in a space, which is why three of the
        // expected strings below do.
        files.push_back(problem.file + " " + problem.field);
    }
    // The comparison covers order and completeness: levels by rising number, then the
    // configuration, and nothing for the untouched levels.
    EXPECT_EQ(files, (std::vector<std::string>{"levels/5.json ", "levels/7.json Number",
                                               "levels/9.json ", "config/GameConfiguration.json "}))
        << Describe(problems);
}

TEST(LevelValidation, TheConfigurationNeedsItsScoresAndBoosterLengths) {
    const std::string file = "config/GameConfiguration.json";
    // Starts from the shipped configuration, which another test expects to be free of problems, so
    // the two changes below account for both reports.
    GameConfiguration config =
        ReadGameConfigurationFile(std::filesystem::path(CRUMBFOLD_SOURCE_ASSETS) / file, file);
    config.DefaultTileScore = 0;
    // Three tiles already make a chain, so a threshold of 3 would give a booster for each of them.
    config.NumTilesNeededForDiagonalBooster = 3;
    const auto problems = ValidateGameConfiguration(config, file);
    ASSERT_EQ(problems.size(), 2u) << Describe(problems);
    // Compares the full text, with the file, field, value and limit, where the level tables look
    // for only a part of the reason.
    EXPECT_EQ(problems[0].ToString(), file + ": DefaultTileScore is 0; must be at least 1");
    EXPECT_EQ(problems[1].ToString(),
              file +
                  ": NumTilesNeededForDiagonalBooster is 3; every chain of 3 would leave a "
                  "booster");
}

}  // namespace
}  // namespace cf::board
