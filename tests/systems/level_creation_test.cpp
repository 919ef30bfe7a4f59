#include "platform/services/game_services.h"
#include "systems/level_creation_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/piece_views.h"
#include "board/tile_pools.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "support/board_fixture.h"
#include "systems/butterfly_resolution_system.h"
#include "systems/player_input_system.h"
#include "systems/plot_resolution_system.h"
#include "systems/session_board.h"
#include "systems/spawner_resolution_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::test {
namespace {

using systems::RecordingTutorial;

// Colours follow (x + y) % 3, so no two cells side by side or one above the other match. Rows(4,
// 4) starts with "R G B R" and "G B R G".
std::vector<std::string> Rows(int width, int height) {
    const char* colours[] = {"R", "G", "B"};
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row += std::string(x == 0 ? "" : " ") + colours[(x + y) % 3];
        }
        rows.push_back(row);
    }
    return rows;
}

// Active copies of a pool, by world position.
std::vector<scene::Vec3> OutOf(scene::Scene& scene, const scene::ObjectPool& pool) {
    // The order is that of the pool's children, not of the board, so callers compare without
    // regard to order.
    std::vector<scene::Vec3> positions;
    for (const scene::ObjectId child : scene.Children(pool.Root())) {
        if (scene.ActiveSelf(child)) {
            positions.push_back(scene.WorldPosition(child));
        }
    }
    return positions;
}

TEST(LevelLayout, CameraSizeAndBoardMiddleFollowTheScreenClass) {
    struct Case {
        render::ScreenSize screen;
        int width;
        float viewSize;
        float middle;  // of a 9-row board
    };
    const Case cases[] = {
        {{1080, 1920}, 9, 11.25f, -3.17f},  // 16:9
        {{1080, 1920}, 7, 11.25f / (1.0f + 2.0f / 30.0f), -3.17f},
        {{1536, 2048}, 9, 13.0f, -4.17f},                          // 4:3
        {{1080, 2160}, 9, 12.5f, -3.42f},                          // 18:9
        {{1080, 2340}, 8, 12.5f / (1.0f + 1.0f / 30.0f), -3.42f},  // 19.5:9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + " x " + std::to_string(c.screen.height) +
                     ", " + std::to_string(c.width) + " columns");
        SessionBoardOptions options;
        options.session.screen = c.screen;
        SessionBoard b(Rows(c.width, 9), options);
        EXPECT_FLOAT_EQ(b.session.MainCamera().orthographicSize, c.viewSize);
        const board::BoardArrays& board = b.session.Board();
        const scene::Vec3 topLeft = board.TilePositions.front();
        const scene::Vec3 bottomRight = board.TilePositions.back();
        EXPECT_NEAR(topLeft.x + bottomRight.x, 0.0f, 1e-4f);
        EXPECT_NEAR((topLeft.y + bottomRight.y) * 0.5f, c.middle, 1e-4f);
        EXPECT_EQ(b.session.Scene().WorldPosition(b.ObjectAt(0, 0)), topLeft);
        const auto* translation = b.session.World().TryGet<board::Translation>(b.EntityAt(0, 0));
        ASSERT_NE(translation, nullptr);
        EXPECT_FLOAT_EQ(translation->y, topLeft.y);
    }
}

TEST(LevelCreation, HolesEmptiesAndTheCheckerboard) {
    SessionBoard b({"R h .", "G B R"});
    ecs::World& world = b.session.World();
    scene::Scene& scene = b.session.Scene();
    const board::BoardArrays& board = b.session.Board();

    // A hole and an empty cell differ: the hole has an entity marked HoleSlotData but no scene
    // object, while the empty cell at (2, 0) has neither.
    EXPECT_TRUE(b.ObjectAt(1, 0).IsNull());
    EXPECT_TRUE(world.Has<board::HoleSlotData>(b.EntityAt(1, 0)));
    // Even a hole gets a position, here the middle column at x = 0, so the arrays keep one entry
    // per cell.
    EXPECT_FLOAT_EQ(board.TilePositions[1].x, 0.0f);
    EXPECT_TRUE(b.EntityAt(2, 0).IsNull());
    EXPECT_TRUE(b.ObjectAt(2, 0).IsNull());
    const auto* position = world.TryGet<board::TilePosition>(b.EntityAt(2, 1));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->X, 2);
    EXPECT_EQ(position->Y, 1);

    // (0, 0) dark, (1, 0) a hole without a square, (2, 0) dark; (0, 1) light, (1, 1) dark.
    const board::TilePools& pools = b.session.GetTilePools();
    auto at = [&](int x, int y) {
        return board.TilePositions[static_cast<std::size_t>(board.Index(x, y))];
    };
    using ::testing::UnorderedElementsAre;
    // Squares are dark where x + y is even and light where it is odd. The empty cell gets one and
    // the hole does not, so six cells have five squares.
    EXPECT_THAT(OutOf(scene, *pools.darkBackgroundTilePool),
                UnorderedElementsAre(at(0, 0), at(2, 0), at(1, 1)));
    EXPECT_THAT(OutOf(scene, *pools.lightBackgroundTilePool),
                UnorderedElementsAre(at(0, 1), at(2, 1)));
}

TEST(LevelCreation, CountersAndCoversComeFromTheRecord) {
    SessionBoard b({"bR3 #w2 i2G", "tB4 jR xG"});
    ecs::World& world = b.session.World();
    scene::Scene& scene = b.session.Scene();
    // Drawing the board gives back the text it was built from, so covers, counters and colours all
    // survived creation.
    EXPECT_EQ(b.Render(), (std::vector<std::string>{"bR3 #w2 i2G", "tB4 jR xG"}));
    // The counter's text is a separate label that the piece's LevelUpdate component points to.
    const auto* counter = scene.GetComponent<board::LevelUpdate>(b.ObjectAt(0, 0));
    EXPECT_EQ(scene.GetComponent<scene::Label>(counter->number)->text, "3");
    EXPECT_EQ(world.Get<board::TileLevel>(b.EntityAt(1, 0)).level, 2);
    // Slots is indexed by cell like the tile arrays, and the cover has a scene object of its own
    // that must lie on its cell.
    const scene::ObjectId ice = b.session.Board().Slots[2];
    EXPECT_EQ(scene.WorldPosition(ice), b.session.Board().TilePositions[2]);
}

TEST(LevelCreation, SpecialSystemsStayOnOnlyForTheirPieces) {
    SessionBoard plain({"R G B"});
    EXPECT_FALSE(plain.session.Systems().Get<systems::SpawnerResolutionSystem>().enabled);
    EXPECT_FALSE(plain.session.Systems().Get<systems::PlotResolutionSystem>().enabled);
    EXPECT_FALSE(plain.session.Systems().Get<systems::ButterflyResolutionSystem>().enabled);

    // The row below holds only a #v, a pR and a G, so it is the goal that calls for the butterfly
    // system.
    SessionBoardOptions butterflyGoal;
    board::LevelGoalData goal;
    goal.Type = board::GoalType::CollectButterfly;
    goal.Amount = 2;
    butterflyGoal.goals = {goal};
    SessionBoard special({"#v pR G"}, butterflyGoal);
    auto& spawners = special.session.Systems().Get<systems::SpawnerResolutionSystem>();
    EXPECT_TRUE(spawners.enabled);
    // The lists hold cell indices: the #v is in cell 0 and the pR in cell 1.
    EXPECT_EQ(spawners.listHoneyVase, std::vector<int>{0});
    EXPECT_EQ(special.session.Systems().Get<systems::PlotResolutionSystem>().listPlots,
              std::vector<int>{1});
    EXPECT_TRUE(special.session.Systems().Get<systems::PlotResolutionSystem>().enabled);
    EXPECT_TRUE(special.session.Systems().Get<systems::ButterflyResolutionSystem>().enabled);

    // Switched off for a level, a system stays off when it restarts.
    plain.session.Restart();
    EXPECT_FALSE(plain.session.Systems().Get<systems::SpawnerResolutionSystem>().enabled);
}

TEST(LevelCreation, TutorialHooksByLevel) {
    const std::vector<std::string> rows = Rows(4, 4);
    // Returns the session together with the recorded calls, because the expected tiles are looked
    // up on that session's board and it has to stay alive for that.
    auto calls = [&](int number, int firstGameDone) {
        SessionBoardOptions options;
        options.number = number;
        options.prefs = {{"tut_firstGame", firstGameDone}};
        auto b = std::make_unique<SessionBoard>(rows, options);
        std::vector<RecordingTutorial::Call> recorded = b->session.RecordedTutorial().calls;
        return std::pair{std::move(b), std::move(recorded)};
    };
    {
        auto [b, recorded] = calls(1, 0);
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded[0].kind, RecordingTutorial::Kind::SetArea);
        std::vector<scene::ObjectId> expected;
        // Cells count row by row on a board four wide, so 6 is (2, 1). The vectors are compared in
        // order, so the sequence matters as well as the set.
        for (int cell : {6, 8, 10, 11, 12, 13}) {
            expected.push_back(b->session.Board().TileGos[static_cast<std::size_t>(cell)]);
        }
        EXPECT_EQ(recorded[0].tiles, expected);
    }
    // Level 1 makes no call once its first game is recorded as done, and level 7 makes none even
    // when it is not.
    EXPECT_TRUE(calls(1, 1).second.empty());
    EXPECT_TRUE(calls(7, 0).second.empty());
    {
        // The stored first-game flag is set here and does not hold back level 6, which starts its
        // tutorial before it marks the area.
        auto [b, recorded] = calls(6, 1);
        ASSERT_EQ(recorded.size(), 2u);
        EXPECT_EQ(recorded[0].kind, RecordingTutorial::Kind::Start);
        EXPECT_EQ(recorded[0].name, "TutBasketGame");
        EXPECT_EQ(recorded[1].kind, RecordingTutorial::Kind::SetArea2);
        std::vector<scene::ObjectId> expected;
        for (int cell : {14, 2, 8, 13, 12}) {
            expected.push_back(b->session.Board().TileGos[static_cast<std::size_t>(cell)]);
        }
        EXPECT_EQ(recorded[1].tiles, expected);
    }
    SessionBoardOptions jelly;
    jelly.number = 16;
    // Level 16 passes the whole board, and the hole in cell 1 stays in the list as a null object,
    // so list positions still match cell indices.
    SessionBoard b({"R h", "G B"}, jelly);
    const auto& recorded = b.session.RecordedTutorial().calls;
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].name, "TutJellyGame");
    EXPECT_EQ(recorded[1].tiles, b.session.Board().TileGos);
    EXPECT_TRUE(recorded[1].tiles[1].IsNull());
}

TEST(LevelCreation, RefusesRecordsWithoutABoard) {
    struct Case {
        const char* name;
        void (*spoil)(board::LevelData&);
        const char* message;
    };
    const Case cases[] = {
        {"food", [](board::LevelData& l) { l.Tiles[1].TileType = board::TileType::Food; },
         "level 100: cell 1 is a Food cell"},
        {"short", [](board::LevelData& l) { l.Tiles.pop_back(); },
         "level 100: Tiles has 3 entries, Width x Height is 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = std::make_shared<board::LevelData>(ParseLevel({"R G", "B R"}));
        level->Number = 100;
        c.spoil(*level);
        GameServicesStore services;
        systems::BoardSession session(services.Services(), TestConfiguration());
        session.ProvideLevel(level);
        log::Capture capture;
        EXPECT_FALSE(session.StartLevel(100));
        EXPECT_NE(capture.Text().find(c.message), std::string::npos) << capture.Text();
        EXPECT_EQ(session.Board().CellCount(), 0);
    }
}

TEST(LevelCreation, RestartBuildsTheSameStartingBoard) {
    SessionBoardOptions options;
    options.availableColors = {board::ColorTileType::Color2, board::ColorTileType::Color3,
                               board::ColorTileType::Color4};
    SessionBoard b({"?1 ?2 ?3 R", "?1 bG2 i1B ?2", "R R R ?3"}, options);
    const std::vector<std::string> start = b.Render();
    EXPECT_EQ(start[0], "O Y G R");
    b.Swipe({{0, 2}, {1, 2}, {2, 2}});
    ASSERT_TRUE(b.session.RunUntilIdle());
    ASSERT_NE(b.Render(), start);
    b.session.Restart();
    EXPECT_EQ(b.Render(), start);
    EXPECT_EQ(b.session.Moves().NumRemainingMoves(), 20);
    EXPECT_FALSE(b.session.Input().Flags().IsInputLocked());
    // Only the rebuilt board's pieces are out of the pools.
    int out = 0;
    for (const scene::ObjectPool* pool : b.session.GetTilePools().colorTilePools.All()) {
        out += pool->ActiveCount();
    }
    EXPECT_EQ(out, 11);
}

}  // namespace
}  // namespace cf::test
