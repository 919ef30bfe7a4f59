/*
 * Checks how board pieces look and how a landed collectible is collected, on small boards that
 * BoardFixture builds from text rows with cells split by spaces. The view tests call methods of
 * components found through the scene and read back active flags, sprites and colours at once. The
 * landing tests call OnTileFell and then need RunFor to move time forward, because the result
 * shows up later in the rendered rows, the recorded events and sounds, and the count of
 * ApplyGravityData.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/piece_views.h"
#include "board/tile_view.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "support/board_fixture.h"

namespace cf::board {
namespace {

using Rows = std::vector<std::string>;
using test::BoardFixture;

// Reads the four arrow flags in the order used by the table below, from the hint arrows or the
// normal ones, so a whole row is compared in a single check.
ArrowSet Shown(const scene::Scene& scene, const Tile& tile, bool hint) {
    return {scene.ActiveSelf(hint ? tile.hintHorizontalArrows : tile.horizontalArrows),
            scene.ActiveSelf(hint ? tile.hintVerticalArrows : tile.verticalArrows),
            scene.ActiveSelf(hint ? tile.hintDiagonalLeftArrows : tile.diagonalLeftArrows),
            scene.ActiveSelf(hint ? tile.hintDiagonalRightArrows : tile.diagonalRightArrows)};
}

TEST(TileView, BoostersShowTheirArrowsAndHintsLeaveTheIndicatorAlone) {
    const std::vector<std::pair<BoosterType, ArrowSet>> table = {
        {BoosterType::Horizontal, {true, false, false, false}},
        {BoosterType::Vertical, {false, true, false, false}},
        {BoosterType::DiagonalLeft, {false, false, true, false}},
        {BoosterType::DiagonalRight, {false, false, false, true}},
        {BoosterType::Cross, {true, true, false, false}},
        {BoosterType::X, {false, false, true, true}},
        {BoosterType::Star, {true, true, true, true}},
        {BoosterType::Bomb, {false, false, false, false}},
    };
    BoardFixture f({"R"});
    scene::Scene& scene = f.scene;
    const Tile& tile = *scene.GetComponent<Tile>(f.ObjectAt(0, 0));
    for (const auto& [type, arrows] : table) {
        // From a Star first, so every arrow the type does not show has to be hidden.
        tile.AddBooster(scene, BoosterType::Star);
        tile.AddBooster(scene, type);
        EXPECT_TRUE(scene.ActiveSelf(tile.booster)) << EnumName(type);
        EXPECT_EQ(Shown(scene, tile, false), arrows) << EnumName(type);
        // Removed before the hint part, so that an indicator found active below could only have
        // been switched on by the hint calls.
        tile.RemoveBooster(scene);

        tile.AddHintBooster(scene, BoosterType::Star);
        tile.AddHintBooster(scene, type);
        EXPECT_FALSE(scene.ActiveSelf(tile.booster)) << EnumName(type);
        EXPECT_EQ(Shown(scene, tile, true), arrows) << EnumName(type);
    }
    tile.RemoveHintBooster(scene);
    EXPECT_EQ(Shown(scene, tile, true), ArrowSet{});
}

TEST(TileView, IdleAnimationRunsOnlyWhileTheIndicatorIsShown) {
    BoardFixture f({"R"});
    scene::Scene& scene = f.scene;
    const Tile& tile = *scene.GetComponent<Tile>(f.ObjectAt(0, 0));
    const scene::ObjectId sparkle =
        scene.GetComponent<BoosterAnimations>(tile.booster)->idleBooster[0];
    // No booster has been added yet, so asking for the idle animation must leave the sparkle off.
    tile.IdleBooster(scene, true);
    EXPECT_FALSE(scene.ActiveSelf(sparkle));
    tile.AddBooster(scene, BoosterType::Vertical);
    tile.IdleBooster(scene, true);
    EXPECT_TRUE(scene.ActiveInHierarchy(sparkle));
    tile.IdleBooster(scene, false);
    EXPECT_FALSE(scene.ActiveSelf(sparkle));
}

TEST(LevelUpdate, LevelZeroKeepsTheSpriteAndMissingLevelsAreLogged) {
    BoardFixture f({"#w3"});
    const scene::ObjectId waffle = f.ObjectAt(0, 0);
    const LevelUpdate& counter = *f.scene.GetComponent<LevelUpdate>(waffle);
    counter.UpdateSprite(f.scene, 0);
    EXPECT_EQ(f.scene.GetComponent<scene::Sprite>(waffle)->sprite, "blocker_waffle_3");
    // Started after the call with level 0, so the error it sees belongs to level 6.
    log::Capture capture;
    counter.UpdateSprite(f.scene, 6);
    EXPECT_TRUE(capture.HasError());
    EXPECT_EQ(f.scene.GetComponent<scene::Sprite>(waffle)->sprite, "blocker_waffle_3");
}

TEST(Dimming, AButterflyDimsWithItsAnimatedPart) {
    BoardFixture f({"fB"});
    const scene::ObjectId butterfly = f.ObjectAt(0, 0);
    SetPieceColor(f.scene, butterfly, 0.6f);
    const Butterfly& view = *f.scene.GetComponent<Butterfly>(butterfly);
    // Green is read from the animated sprite and red from the piece's own, both expected at the
    // 0.6 passed in.
    EXPECT_FLOAT_EQ(f.scene.GetComponent<scene::Sprite>(view.butterflySprites[0])->color.g, 0.6f);
    EXPECT_FLOAT_EQ(f.scene.GetComponent<scene::Sprite>(butterfly)->color.r, 0.6f);
}

TEST(Collectible, BottomIsTheLastRowOrOnlyHolesBelow) {
    // Cells marked h count as nothing below the egg, so egg, h, h is the bottom, but an R under
    // the hole makes it false. A dot is not a hole: an egg above one is not at the bottom.
    const std::vector<std::pair<Rows, bool>> columns = {
        {{"$egg"}, true},           {{"$egg", "h"}, true},
        {{"$egg", "h", "h"}, true}, {{"$egg", "h", "R"}, false},
        {{"$egg", "."}, false},     {{"R", "$egg", "h"}, true},
    };
    for (const auto& [rows, bottom] : columns) {
        BoardFixture f(rows);
        const int y = rows[0] == "$egg" ? 0 : 1;
        EXPECT_EQ(Collectible::IsBottomPosition({0, y}, f.board.Width, f.board.Height,
                                                f.board.TileEntities, f.world),
                  bottom)
            << ::testing::PrintToString(rows);
    }
}

TEST(Collectible, LandingAtTheBottomCollectsItAfterAShortWait) {
    BoardFixture f({"$cupcake R", "h R"});
    // Set by hand so that the later check proves the collection clears it.
    f.input.isBoosterExploding = true;
    const scene::ObjectId cupcake = f.ObjectAt(0, 0);
    IFallingTile* landing = FindFallingTile(f.scene, cupcake);
    ASSERT_NE(landing, nullptr);
    landing->OnTileFell(*f.context, f.board, cupcake);
    EXPECT_TRUE(f.input.inputLocked);
    EXPECT_TRUE(f.input.isCollectibleFalling);
    EXPECT_EQ(f.particlePools->collectiblePool->ActiveCount(), 1);

    // The wait ends between 0.1 and 0.2 seconds: after the first step the cupcake is still on the
    // board, after the second its cell renders as a dot.
    f.RunFor(0.1);
    EXPECT_EQ(f.Render(), (Rows{"$cupcake R", "h R"}));
    f.RunFor(0.1);
    EXPECT_EQ(f.Render(), (Rows{". R", "h R"}));
    EXPECT_EQ(f.TakeEvents(), Rows{"CollectibleCollectedEvent Cupcake Position=0"});
    EXPECT_FALSE(f.input.isBoosterExploding);
    EXPECT_TRUE(f.input.isCollectibleFalling);  // cleared when the next fall ends
    ASSERT_EQ(f.world.Count<ApplyGravityData>(), 1u);
    EXPECT_EQ(f.TakeSounds(), Rows{"RescuedElement"});
}

TEST(Collectible, LandingAboveAPieceDoesNothing) {
    BoardFixture f({"$cupcake", "R"});
    const scene::ObjectId cupcake = f.ObjectAt(0, 0);
    FindFallingTile(f.scene, cupcake)->OnTileFell(*f.context, f.board, cupcake);
    // Far longer than the wait seen in the test above, so a collection started by mistake would
    // have shown by now.
    f.RunFor(0.5);
    EXPECT_FALSE(f.input.inputLocked);
    EXPECT_EQ(f.Render(), (Rows{"$cupcake", "R"}));
    // An ordinary colour tile has no falling handler, so callers have to expect null from
    // FindFallingTile.
    EXPECT_EQ(FindFallingTile(f.scene, f.ObjectAt(0, 1)), nullptr);
}

TEST(Collectible, ARestartBeforeTheWaitEndsCancelsTheCollection) {
    BoardFixture f({"$cupcake"});
    const scene::ObjectId cupcake = f.ObjectAt(0, 0);
    FindFallingTile(f.scene, cupcake)->OnTileFell(*f.context, f.board, cupcake);
    // Resetting the pools takes the cupcake back while its wait is running; the waiting step must
    // then neither raise the event nor ask for gravity.
    f.tilePools->Reset();
    f.RunFor(0.5);
    EXPECT_TRUE(f.TakeEvents().empty());
    EXPECT_EQ(f.world.Count<ApplyGravityData>(), 0u);
}

}  // namespace
}  // namespace cf::board
