#include "app/bot/chain_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/bot/bot_board_rows.h"
#include "app/bot/bot_strategy.h"

namespace cf::bot {
namespace {

using board::BlockerType;
using board::ColorTileType;
using board::GoalType;
using board::LevelGoalData;
using board::SlotType;
using test::BotBoardOf;
using test::Cells;
using CellList = std::vector<std::pair<int, int>>;

// Chains are written as (x, y) pairs and become cell indices only in the test, once the board's
// width is known.
struct PreferenceCase {
    // Becomes part of the GoogleTest name, so it must be unique and use letters and digits only.
    std::string name;
    std::vector<std::string> rows;
    LevelGoalData goal;
    CellList preferred;
    CellList other;  // longer, or as long, but of no use to the goal
};

class GoalProgress : public testing::TestWithParam<PreferenceCase> {};

TEST_P(GoalProgress, OutweighsALongerChain) {
    const PreferenceCase& c = GetParam();
    const BotBoard board = BotBoardOf(c.rows, {c.goal});
    // Both chains go through one evaluator, so valuing the first must leave nothing behind that
    // changes the second.
    MoveEvaluator evaluator(board);
    const MoveValue preferred = evaluator.Chain(Cells(board.width, c.preferred));
    const MoveValue other = evaluator.Chain(Cells(board.width, c.other));
    // The higher total alone could have another cause; this shows that the goal itself earned
    // something.
    EXPECT_GT(preferred.goals, 0.0);
    EXPECT_GT(preferred.total, other.total);
}

// In the blocker case both chains have three cells, but only the preferred one touches the grass
// at (0, 0). In the ingredient case the egg falls three rows, from 0 to 3, and stops above the Y
// in row 4: nothing is collected yet, so progress towards the bottom must count, enough to beat a
// chain of five. In the booster case the red chain holds no tile of the goal's colour and is as
// long as the other, so its gain must come from the blast.
INSTANTIATE_TEST_SUITE_P(
    Bot, GoalProgress,
    testing::Values(
        PreferenceCase{
            "TilesOfTheGoalColour",
            {"R R R Y",  //
             "O O O O"},
            {.Type = GoalType::CollectTiles, .ColorTileType = ColorTileType::Color1, .Amount = 10},
            {{0, 0}, {1, 0}, {2, 0}},
            {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        PreferenceCase{
            "ABlockerNextToTheChain",
            {"#g Y O O",  //
             "R  R R O"},
            {.Type = GoalType::CollectBlockers, .BlockerType = BlockerType::Grass, .Amount = 1},
            {{0, 1}, {1, 1}, {2, 1}},
            {{2, 0}, {3, 0}, {3, 1}}},
        PreferenceCase{"CoversUnderTheChain",
                       {"jR jR jR Y",  //
                        "O  O  O  O"},
                       {.Type = GoalType::CollectSlots, .SlotType = SlotType::Jelly, .Amount = 9},
                       {{0, 0}, {1, 0}, {2, 0}},
                       {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        PreferenceCase{"AnIngredientBroughtDown",
                       {"$egg O",  //
                        "R    O",  //
                        "R    O",  //
                        "R    O",  //
                        "Y    O"},
                       {.Type = GoalType::CollectCollectibles,
                        .CollectibleType = board::CollectibleType::Egg,
                        .Amount = 1},
                       {{0, 1}, {0, 2}, {0, 3}},
                       {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        PreferenceCase{"ABasketFilled",
                       {"bR3 R R Y",  //
                        "O   O O O"},
                       {.Type = GoalType::CollectBasket, .Amount = 1},
                       {{0, 0}, {1, 0}, {2, 0}},
                       {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        PreferenceCase{
            "WhatACaughtBoosterBlasts",
            {"Y Y Y   P",  //
             "R R R*v P",  //
             "O O O   P"},
            {.Type = GoalType::CollectTiles, .ColorTileType = ColorTileType::Color3, .Amount = 5},
            {{0, 1}, {1, 1}, {2, 1}},
            {{0, 2}, {1, 2}, {2, 2}}}),
    [](const testing::TestParamInfo<PreferenceCase>& tested) { return tested.param.name; });

TEST(MoveValue, AChainThatMeetsTheLastGoalWins) {
    const std::vector<std::string> rows = {"R R R",  //
                                           "O O O"};
    // The same three reds meet a goal of 3 but leave 1 still to collect from a goal of 4.
    for (const auto& [amount, wins] : {std::pair{3, true}, std::pair{4, false}}) {
        const BotBoard board = BotBoardOf(rows, {{.Type = GoalType::CollectTiles,
                                                  .ColorTileType = ColorTileType::Color1,
                                                  .Amount = amount}});
        EXPECT_EQ(MoveEvaluator(board).Chain(Cells(3, {{0, 0}, {1, 0}, {2, 0}})).wins, wins)
            << amount;
    }
}

TEST(BotStrategy, PlaysTheChainThatServesTheGoal) {
    const BotBoard board = BotBoardOf(
        {"R R R Y",  //
         "O O O O"},
        {{.Type = GoalType::CollectTiles, .ColorTileType = ColorTileType::Color1, .Amount = 10}});
    BotStrategy strategy(7);
    const auto action = strategy.Choose(board);
    ASSERT_TRUE(action.has_value());
    std::vector<int> cells = action->cells;
    // The reds can be played from either end, so only the set of cells is compared.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, Cells(4, {{0, 0}, {1, 0}, {2, 0}}));
}

TEST(BotStrategy, WithPowerupsTheHammerTakesTheLastBlocker) {
    // No chain reaches the grass; one hit wins.
    BotBoard board = BotBoardOf(
        {"#g Y O R",  //
         "Y  B R R"},
        {{.Type = GoalType::CollectBlockers, .BlockerType = BlockerType::Grass, .Amount = 1}});
    // The board says which powerups are there; the option below lets the strategy use them.
    board.powerups = {board::PowerupType::Hammer};
    StrategyOptions options;
    options.usePowerups = true;
    BotStrategy strategy(7, options);
    const auto action = strategy.Choose(board);
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->kind, BotAction::Kind::Powerup);
    EXPECT_EQ(action->powerup, board::PowerupType::Hammer);
    EXPECT_EQ(action->cells, Cells(4, {{0, 0}}));
    // One hammer per play: the next look plays a chain.
    const auto next = strategy.Choose(board);
    ASSERT_TRUE(next.has_value());
    // The board is unchanged and still lists the hammer, so the strategy object itself must
    // remember having used it. The three touching reds on the right give it a chain to play
    // instead.
    EXPECT_EQ(next->kind, BotAction::Kind::Chain);
}

}  // namespace
}  // namespace cf::bot

namespace cf::bot {
namespace {

// The best of many chains may leave out what a chain's booster would bring only when even the
// best booster could not lift the chain past the best so far: every chain of long ones, on a board
// whose blasts set off more (boosters about) and one whose do not, against floors around its own
// total.
TEST(MoveValueBound, OnlyATotalBelowTheFloorLeavesOutTheBooster) {
    const std::vector<board::LevelGoalData> goals = {
        {.Type = GoalType::CollectTiles, .ColorTileType = ColorTileType::Color1, .Amount = 40},
        {.Type = GoalType::CollectBlockers, .BlockerType = BlockerType::Grass, .Amount = 1},
        {.Type = GoalType::CollectSlots, .SlotType = SlotType::Ice, .Amount = 2}};
    const std::vector<std::vector<std::string>> boards = {
        {"R    R*h  R    R    R    #g   O",  //
         "R    i2R  R*c  R    O    O    O",  //
         "#w2  R    R    R*b  R    R    Y",  //
         "$cupcake Y Y   Y    R    Y    Y",  //
         "R    R    R    R    R    R    R"},
        {"R    R    R    R    R    #g   O",  //
         "R    i2R  R    R    O    O    O",  //
         "#w2  R    R    R    R    R    Y",  //
         "$cupcake Y Y   i1Y  R    Y    Y",  //
         "R    R    R    R    R    R    R"},
    };
    for (const std::vector<std::string>& rows : boards) {
        const BotBoard board = BotBoardOf(rows, goals);
        MoveEvaluator evaluator(board);
        int pruned = 0;
        int chains = 0;
        for (const std::vector<int>& chain : FindChains(board, {.maxPaths = 3000})) {
            ++chains;
            const double total = evaluator.Chain(chain).total;
            for (const double floor : {-1.0, 0.0, total - 1e-6, total, total + 1e-6, total + 20.0,
                                       total + 500.0, 20000.0}) {
                const double bounded = evaluator.ChainAbove(chain, floor).total;
                if (total >= floor) {
                    EXPECT_EQ(bounded, total) << rows[0] << ", floor " << floor;
                } else {
                    EXPECT_LT(bounded, floor) << rows[0];
                    pruned += bounded != total ? 1 : 0;
                }
            }
        }
        EXPECT_GT(chains, 100) << rows[0];
        // The bound must also let some chains go, or it buys nothing.
        EXPECT_GT(pruned, 0) << rows[0];
    }
}

}  // namespace
}  // namespace cf::bot

namespace cf::bot {
namespace {

// The best of a search's chains, as the look a move ahead takes it, is exactly the greatest of
// their totals, whichever chains it leaves unvalued or values once for their cells; and an
// evaluator reset onto another board values as a new one would (nothing kept from the board
// before: blockers, ingredients, boosters). Boards: plain tiles (chains over one set of cells in
// many orders), boosters and blockers about, an ingredient over ice, and ones whose blasts reach
// nothing of the goals.
TEST(MoveValueBound, TheBestOfManyChainsIsTheGreatestTotal) {
    const LevelGoalData tiles{
        .Type = GoalType::CollectTiles, .ColorTileType = ColorTileType::Color1, .Amount = 12};
    const LevelGoalData grass{
        .Type = GoalType::CollectBlockers, .BlockerType = BlockerType::Grass, .Amount = 1};
    const LevelGoalData ice{.Type = GoalType::CollectSlots, .SlotType = SlotType::Ice, .Amount = 2};
    const LevelGoalData cupcake{.Type = GoalType::CollectCollectibles,
                                .CollectibleType = board::CollectibleType::Cupcake,
                                .Amount = 1};
    const std::vector<std::vector<std::string>> boards = {
        {"R R $cupcake O O R R $cupcake R", "R R O O R R O R R", "O R R R O O R R O",
         "R O O R R R O O R", "R R R O O R R R O", "O R O R R O O R R"},
        {"R    R*h  R    R    R    #g   O",  //
         "R    i2R  R*c  R    O    O    O",  //
         "#w2  R    R    R*b  R    R    Y",  //
         "$cupcake Y Y   Y    R    Y    Y",  //
         "R    R    R    R    R    R    R"},
        {"O O*x O O h O", "O O O O O O", "$cupcake i1O O O O O", "O O O #g O O", "O O O O O O"},
        {"Y Y Y Y Y Y", "Y Y*s Y Y Y Y", "Y Y Y Y*b Y Y", "Y Y Y Y Y Y"},
    };
    const std::vector<std::vector<LevelGoalData>> goals = {
        {tiles, cupcake}, {tiles, grass, ice}, {tiles, ice, cupcake}, {grass, cupcake}};
    MoveEvaluator reused(nullptr);
    for (const bool reverse : {false, true}) {
        for (std::size_t b = 0; b < boards.size(); ++b) {
            const std::size_t at = reverse ? boards.size() - 1 - b : b;
            const auto& rows = boards[at];
            const BotBoard board = BotBoardOf(rows, goals[at]);
            ChainFinder finder;
            ChainList chains;
            finder.Find(board, {.maxPaths = 3000}, chains);
            ASSERT_GT(chains.size(), 20U) << rows[0];
            MoveEvaluator fresh(board);
            reused.Reset(board);
            double greatest = -std::numeric_limits<double>::infinity();
            for (std::size_t i = 0; i < chains.size(); ++i) {
                const MoveValue value = fresh.Chain(chains[i]);
                greatest = std::max(greatest, value.total);
                const MoveValue again = reused.Chain(chains[i]);
                EXPECT_EQ(again.total, value.total) << rows[0] << ", chain " << i;
                EXPECT_EQ(reused.LastEffects().cells, fresh.LastEffects().cells) << rows[0];
                EXPECT_EQ(reused.LastEffects().hits, fresh.LastEffects().hits) << rows[0];
            }
            for (const double floor : {-1.0, 0.0, greatest - 1e-6, greatest, greatest + 1.0}) {
                EXPECT_EQ(reused.BestTotal(chains, floor), std::max(floor, greatest))
                    << rows[0] << ", floor " << floor;
            }
        }
    }
}

}  // namespace
}  // namespace cf::bot
