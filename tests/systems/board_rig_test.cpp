#include "systems/board_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ecs/system_scheduler.h"
#include "platform/ecs/world.h"
#include "play/play_fixture.h"
#include "systems/game_progression_system.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/reroll_tiles_system.h"
#include "systems/session_board.h"
#include "systems/swap_powerup_resolution_system.h"

namespace cf::test {
namespace {

std::vector<std::string> RunOrder(const ecs::SystemScheduler& scheduler) {
    std::vector<std::string> names = scheduler.Order(ecs::SystemGroup::Simulation);
    for (const std::string& name : scheduler.Order(ecs::SystemGroup::Presentation)) {
        names.push_back("presentation: " + name);
    }
    return names;
}

const std::vector<std::string> kBoard = {"R R R G", "G G B B", "B G R R"};

// The tests of the systems run on the session; they test the shipped game only while both run
// the board in one order.
TEST(BoardRig, GameScreenAndSessionRunTheSystemsInOneOrder) {
    PlayFixture game{PlayLevel(kBoard)};
    ASSERT_TRUE(game.Start());
    const std::vector<std::string> shipped = RunOrder(game.game->Engine().systems);

    SessionBoard board(kBoard);
    EXPECT_EQ(RunOrder(board.session.Systems()), shipped);
    EXPECT_EQ(shipped.size(), 28u);
}

// The village registers one board system before any level is played; a subset registered in
// any order must not move any system.
TEST(BoardRig, OrderDoesNotDependOnRegistration) {
    ecs::World freshWorld;
    ecs::SystemScheduler fresh(freshWorld);
    systems::AddBoardSystems(fresh);

    ecs::World world;
    ecs::SystemScheduler scrambled(world);
    scrambled.Add<systems::PlayerInputSystem>(ecs::SystemGroup::Presentation);
    scrambled.Add<systems::SwapPowerupResolutionSystem>(ecs::SystemGroup::Simulation);
    scrambled.Add<systems::GameProgressionSystem>(ecs::SystemGroup::Simulation);
    scrambled.Add<systems::RerollTilesSystem>(ecs::SystemGroup::Simulation);
    scrambled.Add<systems::LevelCreationSystem>(ecs::SystemGroup::Simulation);
    const systems::BoardSystems found = systems::AddBoardSystems(scrambled);

    EXPECT_EQ(RunOrder(scrambled), RunOrder(fresh));
    EXPECT_EQ(found.input, scrambled.TryGet<systems::PlayerInputSystem>());
    // A second screen finds the same systems and leaves the order alone.
    EXPECT_EQ(systems::AddBoardSystems(scrambled).reroll, found.reroll);
    EXPECT_EQ(RunOrder(scrambled), RunOrder(fresh));
}

}  // namespace
}  // namespace cf::test
