#include "app/bot/bot_play.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/bot/session_table.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "support/board_fixture.h"
#include "systems/session_board.h"

namespace cf::bot {
namespace {

using board::ColorTileType;

// Two colours, so chains are never short; the goal takes a few moves.
board::LevelData TinyLevel(int redTiles) {
    board::LevelData level = test::ParseLevel({"R R R O",  //
                                               "O O R O",  //
                                               "R O O R",  //
                                               "O R R O"},
                                              {ColorTileType::Color1, ColorTileType::Color2});
    level.Number = 900;
    level.Moves = 10;
    level.Goals = {{.Type = board::GoalType::CollectTiles,
                    .ColorTileType = ColorTileType::Color1,
                    .Amount = redTiles}};
    level.Star1Score = 100;
    level.Star2Score = 200;
    // Set far above the second star's score, so the winning test can expect at most two stars.
    level.Star3Score = 100'000;
    return level;
}

// Without a value for moves the level's own limit of 10 applies.
PlayResult Play(const board::LevelData& level, std::uint64_t seed, std::optional<int> moves = {}) {
    PlayOptions options;
    options.seed = seed;
    options.moves = moves;
    return PlayLevel(test::TestConfiguration(), level, 0, options);
}

TEST(BotPlay, WinsATinyLevelTheSameWayEveryTime) {
    const board::LevelData level = TinyLevel(6);
    const PlayResult first = Play(level, 3);
    const PlayResult again = Play(level, 3);
    EXPECT_TRUE(first.won);
    EXPECT_FALSE(first.stalled);
    EXPECT_EQ(first.level, 900);
    EXPECT_EQ(first.moves, 10);
    EXPECT_GE(first.movesUsed, 1);
    EXPECT_EQ(first.movesLeft, 10 - first.movesUsed);
    EXPECT_GE(first.score, 3 * 20 + 30);
    EXPECT_GE(first.stars, 1);
    EXPECT_LE(first.stars, 2);
    EXPECT_EQ(again.movesUsed, first.movesUsed);
    EXPECT_EQ(again.score, first.score);
}

// What the tuning stands on: a play makes the same moves whatever its limit, until the limit ends
// it.
TEST(BotPlay, APlayMakesTheSameMovesWhateverItsLimit) {
    const board::LevelData level = TinyLevel(30);
    const PlayResult roomy = Play(level, 5, 60);
    ASSERT_TRUE(roomy.won);
    // The limits below come from this count; at least 2 keeps the shorter one at 1 or more.
    ASSERT_GE(roomy.movesUsed, 2);

    const PlayResult exact = Play(level, 5, roomy.movesUsed);
    EXPECT_TRUE(exact.won);
    // Winning with the very last move still counts as a win.
    EXPECT_EQ(exact.movesLeft, 0);
    // The roomy play may end with many moves unused, so equal scores require that leftover moves
    // add nothing.
    EXPECT_EQ(exact.score, roomy.score);

    const PlayResult short1 = Play(level, 5, roomy.movesUsed - 1);
    // One move short is a plain loss: not a stall, and no stars whatever the score.
    EXPECT_FALSE(short1.won);
    EXPECT_FALSE(short1.stalled);
    EXPECT_EQ(short1.movesLeft, 0);
    EXPECT_EQ(short1.stars, 0);
}

// The strategy sees only the board, so the headless session and the game screen, which run the
// same board systems, see the same play.
TEST(BotPlay, TheSessionAndTheGameScreenSeeTheSamePlay) {
    const board::LevelData level = TinyLevel(30);
    const PlayResult game = Play(level, 11, 60);

    auto record = std::make_shared<board::LevelData>(level);
    record->Moves = 60;
    SessionTable table(test::TestConfiguration(), record, PlaySeed(11, level.Number, 0));
    ASSERT_TRUE(table.Start());
    PlayOptions options;
    options.seed = 11;
    const PlayResult session = PlayToEnd(table, PlaySeed(11, level.Number, 0), options);

    EXPECT_TRUE(session.won);
    EXPECT_EQ(session.movesUsed, game.movesUsed);
    EXPECT_EQ(session.score, game.score);
}

// Each line changes one argument only: the play, the level, then the base seed.
TEST(BotPlay, SeedsDifferByLevelAndPlay) {
    EXPECT_NE(PlaySeed(1, 12, 3), PlaySeed(1, 12, 4));
    EXPECT_NE(PlaySeed(1, 12, 3), PlaySeed(1, 13, 3));
    EXPECT_NE(PlaySeed(1, 12, 3), PlaySeed(2, 12, 3));
}

}  // namespace
}  // namespace cf::bot
