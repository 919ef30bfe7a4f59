#include <gtest/gtest.h>

#include <vector>

#include "board/components.h"
#include "board/tile_pools.h"
#include "board/tile_utils.h"
#include "platform/scene/components.h"
#include "support/board_fixture.h"

namespace cf::board {
namespace {

using Rows = std::vector<std::string>;
using test::BoardFixture;

// The chain passes every cell in order, baskets included, and absorbs all but its baskets.
void Chain(BoardFixture& f, std::vector<int> cells, int baskets) {
    TileUtils::DestroyTiles(*f.context, f.board, cells, false, {}, cells,
                            static_cast<int>(cells.size()) - baskets);
}

int FlyingCopies(const BoardFixture& f, ColorTileType color) {
    return f.tilePools->flyingTilePools.At(color).ActiveCount();
}

TEST(Baskets, OneBasketAbsorbsAChainAndTheCopiesFlyIntoIt) {
    BoardFixture f({"R R bR3 R R R"});
    Chain(f, {0, 1, 2, 3, 4, 5}, 1);
    EXPECT_EQ(f.Render(), Rows{". . . . . ."});
    const Rows events = f.TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "BasketDestroyEvent Color1 Position=2"), 1);
    EXPECT_EQ(events.size(), 6u);  // five tiles and the basket
    EXPECT_EQ(f.TakeSounds(), (Rows{"ClearBasket", "ClearElement"}));

    // Three copies, from the first three non-basket cells, drawn above the pieces.
    ASSERT_EQ(FlyingCopies(f, ColorTileType::Color1), 3);
    const scene::ObjectId copy = f.scene.FindByName("FlyingTileColor1");
    ASSERT_FALSE(copy.IsNull());
    EXPECT_EQ(f.scene.GetComponent<scene::Sprite>(copy)->sortingOrder, 5);

    // 0.1 s wait, then a 0.75 s jump; landed copies go back to their pool.
    f.RunFor(0.5);
    EXPECT_EQ(FlyingCopies(f, ColorTileType::Color1), 3);
    f.RunFor(0.4);
    EXPECT_EQ(FlyingCopies(f, ColorTileType::Color1), 0);
}

TEST(Baskets, TheSurplusOfAFullBasketPassesToTheNextOne) {
    BoardFixture f({"bR3 R R bR5 R R"});
    Chain(f, {0, 1, 2, 3, 4, 5}, 2);
    EXPECT_EQ(f.Render(), Rows{". . . bR4 . ."});
    const Rows events = f.TakeEvents();
    EXPECT_EQ(events[0], "BasketDestroyEvent Color1 Position=0");
    EXPECT_EQ(
        f.scene.GetComponent<scene::Label>(f.scene.FindChild(f.ObjectAt(3, 0), "Number"))->text,
        "4");
    // Three copies into the first basket, the one left over into the second.
    EXPECT_EQ(FlyingCopies(f, ColorTileType::Color1), 4);
}

TEST(Baskets, CopiesOfAButterflyInTheChainAreButterflies) {
    BoardFixture f({"fR R bR2"});
    Chain(f, {0, 1, 2}, 1);
    EXPECT_EQ(f.tilePools->flyingButterflyPools.At(ColorTileType::Color1).ActiveCount(), 1);
    EXPECT_EQ(FlyingCopies(f, ColorTileType::Color1), 1);
}

TEST(Baskets, AnEffectLowersTheCounterByOneAndFeedsNothing) {
    BoardFixture f({"bG2 G"});
    TileUtils::DestroyTiles(*f.context, f.board, std::vector<int>{0}, true);
    EXPECT_EQ(f.Render(), Rows{"bG1 G"});
    EXPECT_TRUE(f.TakeEvents().empty());
    EXPECT_EQ(FlyingCopies(f, ColorTileType::Color4), 0);
}

}  // namespace
}  // namespace cf::board
