#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/game_configuration.h"
#include "board/level_data.h"
#include "platform/prefs/preferences.h"
#include "systems/board_session.h"

// A headless session playing a level drawn in the board fixture's legend (support/
// board_fixture.h), with its own preferences store and a fixed seed.
namespace cf::test {

struct LevelSessionOptions {
    std::vector<board::LevelGoalData> goals;
    int moves = 20;
    std::vector<board::ColorTileType> availableColors;
    // Off: the stuck-board request stays for the test to see (no stand-in ends the move).
    bool endMoveWhenSettled = true;
    std::uint64_t seed = 7;
};

// DefaultTileScore 20, SuperTileScore 30, EndGameBoosterScore 100, boosters from chains of 5.
std::shared_ptr<const board::GameConfiguration> RulesConfiguration();

class LevelSession {
public:
    explicit LevelSession(const std::vector<std::string>& rows, LevelSessionOptions options = {});
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    int Cell(int x, int y) { return session->Board().Index(x, y); }
    std::vector<std::string> Render();
    // Press on the first cell, drag through the rest one frame each, release.
    void Swipe(const std::vector<std::pair<int, int>>& cells);

    template <class E>
    void Raise(E event = {}) {
        ecs::World& world = session->World();
        world.Add(world.Create(), std::move(event));
    }

    std::shared_ptr<board::LevelData> level;

private:
    std::unique_ptr<prefs::Preferences> previousPrefs_;

public:
    std::unique_ptr<systems::BoardSession> session;
};

}  // namespace cf::test
