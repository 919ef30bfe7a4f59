#include "systems/reroll_tiles_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/components.h"
#include "board/events.h"
#include "support/board_fixture.h"
#include "systems/player_input_system.h"
#include "systems/session_board.h"

namespace cf::test {
namespace {

using board::ColorTileType;

// A path is searched from its first tile forwards only. In the case with the middle tile on top,
// the reds at (0, 1), (1, 0) and (2, 1) touch, but joining them needs a step back up, so the board
// is reported as stuck.
TEST(DetectReroll, FindsOnlyPathsThatStepForwardTwice) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool stuck;
    };
    const Case cases[] = {
        {"three in a column", {"R G B", "R B G", "R G B"}, false},
        {"three in a row", {"G B G", "R R R", "B G B"}, false},
        {"three on a diagonal", {"R G B", "B R G", "G B R"}, false},
        {"three on the other diagonal", {"G B R", "B R G", "R G B"}, false},
        {"right then down", {"R R G", "B G R", "G B G"}, false},
        {"down-left then right", {"G R B", "R R G", "B G B"}, false},
        {"a middle tile above both ends is not found", {"B R B", "R G R", "G B G"}, true},
        {"two of each colour only", {"R G B", "B R G"}, true},
        {"a booster's colour counts", {"R*h G B", "R G B", "R*c B G"}, false},
        {"covers and holes are not consulted", {"i2R h G", "jR B G", "xR G B"}, false},
        {"blockers and collectibles break a line", {"R #s R", "G $egg G", "B G B"}, true},
    };
    for (const Case& c : cases) {
        BoardFixture f(c.rows);
        EXPECT_EQ(systems::DetectReroll(f.world, f.board), c.stuck) << c.what;
    }
}

void AskForReroll(SessionBoard& b) {
    b.session.Input().Flags().LockInput();
    ecs::World& world = b.session.World();
    world.Add(world.Create(), board::ResolveRerollEvent{});
}

TEST(RerollTiles, StuckBoardGetsNewPlainTilesAndKeepsEverythingElse) {
    // Only red comes in, so one reshuffle is enough.
    SessionBoardOptions options;
    options.availableColors = {ColorTileType::Color1};
    SessionBoard b({"G B G", "#s i1B Y*h", "G G bY2"}, options);
    const ecs::Entity booster = b.EntityAt(2, 1);
    const ecs::Entity basket = b.EntityAt(2, 2);
    AskForReroll(b);
    ASSERT_TRUE(b.session.RunUntilIdle());
    EXPECT_EQ(b.session.Reroll().LastRerollCount(), 1);
    EXPECT_EQ(b.Render(), (std::vector<std::string>{"R R R", "#s! i1R Y*h", "R R bY2"}));
    EXPECT_EQ(b.EntityAt(2, 1), booster);
    EXPECT_EQ(b.EntityAt(2, 2), basket);
    EXPECT_TRUE(b.session.EventLog().Events().empty());
    EXPECT_FALSE(b.session.Input().Flags().IsInputLocked());
    EXPECT_EQ(b.session.Reroll().LoopCap(), systems::RerollTilesSystem::RerollCap);
}

TEST(RerollTiles, BoardWithoutPlainTilesIsLeftAfterSixtyTries) {
    SessionBoard b({"#s #c", "#c #s"});
    AskForReroll(b);
    ASSERT_TRUE(b.session.RunUntilIdle());
    EXPECT_EQ(b.session.Reroll().LastRerollCount(), systems::RerollTilesSystem::RerollCap);
    EXPECT_EQ(b.Render(), (std::vector<std::string>{"#s! #c!", "#c! #s!"}));
    EXPECT_FALSE(b.session.Input().Flags().IsInputLocked());
    EXPECT_EQ(b.session.Reroll().LoopCap(), systems::RerollTilesSystem::RerollCap);
}

TEST(RerollTiles, ClimbingButterflyDelaysTheCheck) {
    SessionBoard b({"R R R", "G B G"});
    b.session.Input().Flags().SetButterflyMoving(true);
    AskForReroll(b);
    b.session.RunFor(0.45);
    EXPECT_TRUE(b.session.Input().Flags().IsInputLocked());
    EXPECT_TRUE(b.session.Input().Flags().IsButterflyMoving());
    b.session.RunFor(0.1);
    EXPECT_FALSE(b.session.Input().Flags().IsInputLocked());
    EXPECT_FALSE(b.session.Input().Flags().IsButterflyMoving());
    EXPECT_EQ(b.session.Reroll().LastRerollCount(), 0);
}

}  // namespace
}  // namespace cf::test
