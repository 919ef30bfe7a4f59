#include "systems/powerup_resolution_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/components.h"
#include "board/events.h"
#include "board/particle_pools.h"
#include "platform/prefs/preferences.h"
#include "systems/bomb_powerup_resolution_system.h"
#include "systems/player_input_system.h"
#include "systems/powerup_arming.h"
#include "systems/session_board.h"
#include "systems/swap_powerup_resolution_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::test {
namespace {

using board::ColorTileType;
using board::PowerupType;

// Moves end as soon as the board settles: these tests look at the board the powerup leaves.
SessionBoardOptions PurpleRefill() {
    SessionBoardOptions options;
    // With a single refill colour that the drawn boards do not use, new tiles show up as P and
    // cannot be mistaken for ones that fell.
    options.availableColors = {ColorTileType::Color6};
    options.session.endMoveWhenSettled = true;
    return options;
}

std::vector<std::string> Grid(int width, int height, const std::string& cell = "R") {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row += (x > 0 ? " " : "") + cell;
        }
        rows.push_back(row);
    }
    return rows;
}

void Arm(SessionBoard& b, PowerupType type) {
    systems::BoardSession& session = b.session;
    if (type == PowerupType::SuperBomb) {
        systems::ArmPregameSuperBomb(session.World(), session, session.Input());
    } else {
        b.Prefs().SetInt(systems::OwnedPowerupKey(type), 1);
        ASSERT_TRUE(systems::ArmInLevelPowerup(session.World(), session, type));
    }
    session.Frame();
    ASSERT_NE(session.ArmedPowerup(), nullptr);
}

void Tap(SessionBoard& b, int x, int y) {
    b.Press(x, y);
    b.Release();
}

// Collects the cells of destroyed tiles and checks that each one was cleared by an effect. Sorting
// makes the result independent of the order in which the effect visited the cells.
std::vector<int> DestroyedTiles(SessionBoard& b) {
    std::vector<int> cells;
    for (const auto& event : b.session.EventLog().Take()) {
        if (const auto* tile = std::get_if<board::TileDestroyedEvent>(&event)) {
            EXPECT_TRUE(tile->Special);
            cells.push_back(tile->Position);
        }
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

TEST(PowerupArea, RollingPinAndSuperBombReachAndClipping) {
    struct Case {
        const char* what;
        PowerupType type;
        int width, height, x, y;
        int cleared;
        std::vector<std::pair<int, int>> untouched;
    };
    const Case cases[] = {
        {"rolling pin in a corner: row and column", PowerupType::RollingPin, 9, 9, 0, 0, 17, {}},
        {"rolling pin reaches ten cells of a wider row",
         PowerupType::RollingPin,
         12,
         5,
         5,
         3,
         14,
         {{10, 3}, {11, 3}}},
        {"rolling pin reaches ten cells of a taller column",
         PowerupType::RollingPin,
         3,
         12,
         1,
         2,
         12,
         {{1, 10}, {1, 11}}},
        {"super bomb in a corner", PowerupType::SuperBomb, 9, 9, 0, 0, 9, {}},
        {"super bomb on an edge", PowerupType::SuperBomb, 9, 9, 8, 4, 15, {}},
        {"super bomb in the middle", PowerupType::SuperBomb, 9, 9, 4, 4, 25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionBoard b(Grid(c.width, c.height), PurpleRefill());
        std::vector<ecs::Entity> kept;
        for (const auto& [x, y] : c.untouched) {
            kept.push_back(b.EntityAt(x, y));
        }
        Arm(b, c.type);
        Tap(b, c.x, c.y);
        ASSERT_TRUE(b.session.RunUntilIdle());
        EXPECT_EQ(DestroyedTiles(b).size(), static_cast<std::size_t>(c.cleared));
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(b.EntityAt(c.untouched[i].first, c.untouched[i].second), kept[i]);
        }
        EXPECT_EQ(b.session.ArmedPowerup(), nullptr);
        EXPECT_FALSE(b.session.IsPowerupOverlayShown());
        EXPECT_FALSE(b.session.Input().Flags().IsInputLocked());
    }
}

TEST(PowerupArea, RollingPinShowsOnlyTheDirectionsTheBoardGoesOn) {
    SessionBoard b(Grid(9, 9), PurpleRefill());
    Arm(b, PowerupType::RollingPin);
    // The press alone sets the pin off; no release is needed.
    b.Press(0, 0);
    board::ParticlePools& particles = b.session.Context().particlePools;
    std::vector<int> shown;
    for (int dir = 1; dir <= 4; ++dir) {
        shown.push_back(particles.rollingPinDirectionPools.At(dir).ActiveCount());
    }
    // From the top left corner the board goes on only to the right and down, so two of the four
    // direction pools have an active effect, those numbered 2 and 4.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(b.session.Sounds().Audible().back(), "RollingPin");
}

// The tap is always on (0, 1), index 1 * 2 + 0 = 2. Where the cell is emptied, the G above drops
// into it and a P enters at the top; where only a cover or an ice layer goes, the piece stays and
// nothing falls.
TEST(Hammer, BreaksTheTappedPieceOrCoverByLayer) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> after;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"a tile on ice: the ice takes the hit", {"G B", "i2R B"}, {"G B", "i1R B"}, {}},
        {"a blocker",
         {"G B", "#c B"},
         {"P B", "G B"},
         {"BlockerDestroyedEvent ChocolateCube Position=2"}},
        {"a cover under a collectible: the cover goes, the collectible stays",
         {"G B", "j$cupcake B"},
         {"G B", "$cupcake B"},
         {"SlotDestroyedEvent Jelly Position=2"}},
        {"a plain tile",
         {"G B", "R B"},
         {"P B", "G B"},
         {"TileDestroyedEvent Color1 Special=true Position=2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionBoard b(c.rows, PurpleRefill());
        Arm(b, PowerupType::Hammer);
        Tap(b, 0, 1);
        ASSERT_TRUE(b.session.RunUntilIdle());
        EXPECT_EQ(b.Render(), c.after);
        EXPECT_EQ(b.session.EventLog().TakeLines(), c.events);
        const auto sounds = b.session.Sounds().Audible();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Hammer"), sounds.end());
    }
}

TEST(Hammer, TapOnNothingKeepsItArmed) {
    SessionBoard b({"G . B", "R R R"}, PurpleRefill());
    // Keep the empty cell empty: no refill while the hammer waits.
    Arm(b, PowerupType::Hammer);
    Tap(b, 1, 0);
    b.session.RunFor(1.0);
    EXPECT_NE(b.session.ArmedPowerup(), nullptr);
    EXPECT_TRUE(b.session.IsWaitingForPowerupTap());
    EXPECT_TRUE(b.session.Input().Flags().IsInputLocked());
    Tap(b, 0, 1);
    ASSERT_TRUE(b.session.RunUntilIdle());
    EXPECT_EQ(b.session.ArmedPowerup(), nullptr);
}

TEST(Hammer, BoosterTileGoesOffAfterTheFallInsteadOfBreaking) {
    SessionBoard b({"G B G", "R B*h G"}, PurpleRefill());
    const ecs::Entity booster = b.EntityAt(1, 1);
    Arm(b, PowerupType::Hammer);
    Tap(b, 1, 1);
    // Stops as soon as the hammer is finished, while the booster is still only marked and nothing
    // has been destroyed.
    while (b.session.ArmedPowerup() != nullptr) {
        b.session.Frame();
    }
    EXPECT_TRUE(b.session.World().Has<board::PendingBoosterData>(booster));
    EXPECT_TRUE(b.session.EventLog().Events().empty());
    ASSERT_TRUE(b.session.RunUntilIdle());
    EXPECT_FALSE(b.session.World().IsAlive(booster));
    // The horizontal booster clears its row of three, cells 3 to 5, itself included.
    EXPECT_EQ(DestroyedTiles(b), (std::vector<int>{3, 4, 5}));
}

TEST(MagicWand, ClearsEveryPieceOfTheColourAndMarksItsBoosters) {
    // Butterflies take a level colour when the board is built: red is the only one here.
    SessionBoardOptions options;
    options.availableColors = {ColorTileType::Color1};
    SessionBoard b({"R G fR", "G R*v G", "B G R"}, options);
    // Kept to show that a powerup does not spend a move.
    const int moves = b.session.Moves().NumRemainingMoves();
    Arm(b, PowerupType::MagicWand);
    Tap(b, 0, 0);
    while (b.session.ArmedPowerup() != nullptr) {
        b.session.Frame();
    }
    // Reading the lines also empties the log, so the later check sees only what the booster
    // destroyed. The tapped red at 0, the butterfly at 2 and the tile at 8 go at once; the red
    // booster at 4 is missing because it is only marked.
    EXPECT_EQ(b.session.EventLog().TakeLines(),
              (std::vector<std::string>{"TileDestroyedEvent Color1 Special=true Position=0",
                                        "ButterflyDestroyedEvent Color1 Position=2",
                                        "TileDestroyedEvent Color1 Special=true Position=8"}));
    EXPECT_TRUE(b.session.World().Has<board::PendingBoosterData>(b.EntityAt(1, 1)));
    ASSERT_TRUE(b.session.RunUntilIdle());
    // The marked vertical went off down its column after the fall.
    EXPECT_EQ(DestroyedTiles(b), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(b.session.Moves().NumRemainingMoves(), moves);
}

TEST(Swap, TheFirstOtherTileTheFingerCrossesTradesPlaces) {
    SessionBoard b({"R G B", "G B R"}, PurpleRefill());
    const ecs::Entity red = b.EntityAt(0, 0);
    const ecs::Entity blue = b.EntityAt(2, 0);
    Arm(b, PowerupType::Swap);
    b.Press(0, 0);
    // Moving within the pressed tile must not count as the second tile.
    b.Drag(0, 0);
    // The target is two cells away, so the swap does not ask for neighbours.
    b.Drag(2, 0);
    // The cell lookup and each tile's own position change together, already during the drag. The
    // scene objects are compared only once the session is idle.
    EXPECT_EQ(b.EntityAt(2, 0), red);
    EXPECT_EQ(b.EntityAt(0, 0), blue);
    EXPECT_EQ(b.session.World().Get<board::TilePosition>(red).X, 2);
    EXPECT_EQ(b.session.World().Get<board::TilePosition>(blue).X, 0);
    b.Release();
    ASSERT_TRUE(b.session.RunUntilIdle());
    EXPECT_EQ(b.Render(), (std::vector<std::string>{"B G R", "G B R"}));
    EXPECT_EQ(b.session.Scene().WorldPosition(b.ObjectAt(2, 0)),
              b.session.Board().TilePositions[2]);
    EXPECT_TRUE(b.session.EventLog().Events().empty());
}

TEST(PowerupArming, PaysOneAndNeedsOneOwned) {
    SessionBoard b({"R G", "G R"});
    systems::BoardSession& session = b.session;
    prefs::Preferences& stored = b.Prefs();
    const std::string key = systems::OwnedPowerupKey(PowerupType::RollingPin);
    EXPECT_EQ(key, "num_boosters_1");

    EXPECT_FALSE(systems::ArmInLevelPowerup(session.World(), session, PowerupType::RollingPin));
    EXPECT_FALSE(session.IsPowerupOverlayShown());

    stored.SetInt(key, 2);
    ASSERT_TRUE(systems::ArmInLevelPowerup(session.World(), session, PowerupType::RollingPin));
    EXPECT_EQ(stored.GetInt(key), 1);
    EXPECT_TRUE(session.IsPowerupOverlayShown());
    EXPECT_EQ(session.PowerupText(), "Select position to use Rolling Pin");
    EXPECT_EQ(b.All<board::ResolveBombPowerupEvent>().size(), 1u);

    stored.SetInt(systems::OwnedPowerupKey(PowerupType::FiveMove), 3);
    EXPECT_FALSE(systems::ArmInLevelPowerup(session.World(), session, PowerupType::FiveMove));
}

}  // namespace
}  // namespace cf::test
