/*
 * Tests the board helpers that work beside the hit rules: finding neighbours, putting a booster on
 * a tile, replacing plain tiles and judging whether a cell qualifies. Each test builds a board
 * from text, calls one TileUtils routine and compares the rendered board, the components or the
 * recorded sounds. Entities and scene objects are separate handles, so several tests check both
 * sides of a change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/tile_utils.h"
#include "board/tile_view.h"
#include "platform/ecs/command_buffer.h"
#include "support/board_fixture.h"

namespace cf::board {
namespace {

using Rows = std::vector<std::string>;
using test::BoardFixture;

// Cells are numbered row by row, so (x, y) on this board is y * 3 + x and the centre is 4. A hole
// still counts as a neighbour: cell 1 appears in the first two results.
TEST(Neighbours, OrthogonalOnTheBoardHolesIncludedEmptyCellsNot) {
    BoardFixture f({"R h R",  //
                    ". R R",  //
                    "R R R"});
    const auto at = [&](int x, int y) {
        return TileUtils::GetNeighbours(f.Cell(x, y), f.board.TileEntities, 3, 3);
    };
    EXPECT_EQ(at(1, 1), (std::vector<int>{1, 7, 5}));  // above, below, (left is empty), right
    EXPECT_EQ(at(0, 0), (std::vector<int>{1}));
    EXPECT_EQ(at(2, 2), (std::vector<int>{5, 7}));
}

// A plain tile takes the booster, while a tile that has one and a blocker stay as they were.
// Unlike the buffered form, this one adds nothing to boosterList and plays no sound.
TEST(BoosterOnTile, TheImmediateFormNeverReplacesABooster) {
    BoardFixture f({"R G*v #g"});
    TileUtils::AddBoosterToTile(*f.context, f.ObjectAt(0, 0), BoosterType::Cross);
    TileUtils::AddBoosterToTile(*f.context, f.ObjectAt(1, 0), BoosterType::Star);
    TileUtils::AddBoosterToTile(*f.context, f.ObjectAt(2, 0), BoosterType::Star);
    EXPECT_EQ(f.Render(), Rows{"R*c G*v #g"});
    EXPECT_TRUE(f.scene.GetComponent<Tile>(f.ObjectAt(0, 0))->boosterList.empty());
    EXPECT_TRUE(f.TakeSounds().empty());
}

TEST(BoosterOnTile, TheBufferedFormStacksAndPlaysTheSoundOfItsType) {
    const std::vector<std::pair<BoosterType, const char*>> sounds = {
        {BoosterType::DiagonalLeft, "PowerUp1"}, {BoosterType::DiagonalRight, "PowerUp1"},
        {BoosterType::Horizontal, "PowerUp2"},   {BoosterType::Vertical, "PowerUp2"},
        {BoosterType::Cross, "PowerUp3"},        {BoosterType::X, "PowerUp4"},
        {BoosterType::Star, "PowerUp5"},
    };
    for (const auto& [type, sound] : sounds) {
        BoardFixture f({"R*h"});
        // A fresh board and buffer for each type, so neither the booster list nor the sounds carry
        // over from the previous round.
        ecs::CommandBuffer commands(f.world);
        TileUtils::AddBoosterToTile(*f.context, f.ObjectAt(0, 0), type, commands);
        EXPECT_EQ(f.world.Get<BoosterData>(f.EntityAt(0, 0)).Type, BoosterType::Horizontal)
            << "BoosterData waits for the playback";
        // Only after playback does the entity carry the new type. The tile's list then holds the
        // old booster followed by the new one, for example Horizontal and then Star.
        commands.Playback();
        EXPECT_EQ(f.world.Get<BoosterData>(f.EntityAt(0, 0)).Type, type);
        EXPECT_EQ(f.scene.GetComponent<Tile>(f.ObjectAt(0, 0))->boosterList,
                  (std::vector<BoosterType>{BoosterType::Horizontal, type}));
        EXPECT_EQ(f.TakeSounds(), Rows{sound});
    }
    // A bomb goes through the same buffered path but has no sound.
    BoardFixture f({"R"});
    ecs::CommandBuffer commands(f.world);
    TileUtils::AddBoosterToTile(*f.context, f.ObjectAt(0, 0), BoosterType::Bomb, commands);
    commands.Playback();
    EXPECT_EQ(f.Render(), Rows{"R*b"});
    EXPECT_TRUE(f.TakeSounds().empty());
}

TEST(ResetTile, ReplacesOnlyPlainTilesKeepingTheirCellAndPin) {
    BoardFixture f({"R! G*h bB2 fY",  //
                    "i1O $egg #s R"});
    // These handles are taken before the reset so that replaced pieces can be told from kept ones
    // even where the new piece happens to get the same colour.
    const ecs::Entity pinned = f.EntityAt(0, 0);
    const scene::ObjectId covered = f.ObjectAt(0, 1);
    const scene::ObjectId boosted = f.ObjectAt(1, 0);
    const scene::ObjectId last = f.ObjectAt(3, 1);
    // Passes 7 for a board of eight cells, and the plain R in cell 7 is expected to keep its
    // object.
    TileUtils::ResetTile(*f.context, f.board, f.board.CellCount() - 1);

    EXPECT_FALSE(f.world.IsAlive(pinned));
    const ecs::Entity fresh = f.EntityAt(0, 0);
    EXPECT_TRUE(f.world.Has<UnmovableData>(fresh));
    EXPECT_EQ(f.world.Get<TilePosition>(fresh).X, 0);
    EXPECT_EQ(f.world.Get<Translation>(fresh).x, f.board.TilePositions[0].x);
    EXPECT_EQ(f.scene.WorldPosition(f.ObjectAt(0, 0)), f.board.TilePositions[0]);
    EXPECT_NE(f.ObjectAt(0, 1), covered);  // covered tiles are replaced too
    EXPECT_EQ(f.ObjectAt(1, 0), boosted);
    EXPECT_EQ(f.ObjectAt(3, 1), last);
    // One effect for each replaced tile, in its old colour: Color1 for the R in cell 0 and Color2
    // for the O under ice. The R in cell 7 adds none.
    EXPECT_EQ(f.particlePools->colorTilePools.At(ColorTileType::Color1).ActiveCount(), 1);
    EXPECT_EQ(f.particlePools->colorTilePools.At(ColorTileType::Color2).ActiveCount(), 1);
    // Specials and non-tiles stay.
    const Rows after = f.Render();
    // Only the end of each row is compared, because the new tile in the first cell may have
    // another colour.
    EXPECT_TRUE(after[0].ends_with("G*h bB2 fY")) << after[0];
    EXPECT_TRUE(after[1].ends_with("$egg #s! R")) << after[1];
    EXPECT_TRUE(f.TakeEvents().empty());
}

// In each pair the first value is the answer with empty cells refused and the second with them
// allowed; only cell 1, the empty one, differs. The jelly on cell 5 is enough to rule out its
// plain tile.
TEST(CheckEntity, OnlyPlainUncoveredTilesOrEmptyCellsWhenAllowed) {
    BoardFixture f({"R . bR1 fR #g jR $egg h"});
    const std::vector<std::pair<bool, bool>> expected = {
        {true, true},   {false, true},  {false, false}, {false, false},
        {false, false}, {false, false}, {false, false}, {false, false},
    };
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(TileUtils::CheckEntity(f.world, f.board, x, false), expected[x].first) << x;
        EXPECT_EQ(TileUtils::CheckEntity(f.world, f.board, x, true), expected[x].second) << x;
    }
}

}  // namespace
}  // namespace cf::board
