#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/enums.h"
#include "board/level_data.h"
#include "platform/ecs/entity.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/object_id.h"
#include "platform/services/game_services.h"
#include "systems/board_session.h"

namespace cf::test {

struct SessionBoardOptions {
    int number = 100;                                   // a level without tutorial hooks
    std::vector<board::ColorTileType> availableColors;  // see ParseLevel
    std::vector<board::LevelGoalData> goals;
    int moves = 20;
    // Stored before the level starts (the colour permutation is AvailableColors in order unless
    // given here).
    std::vector<std::pair<std::string, std::int32_t>> prefs;
    std::uint64_t seed = 1;
    systems::SessionOptions session;
};

// A BoardSession playing a level drawn in the board fixture's legend (support/board_fixture.h):
// the systems build it the way the game does, then the marks of the legend (boosters, ~ pending,
// ! unmovable) are put on the built pieces. Installs an in-memory preferences store and seeds the
// random generator.
class SessionBoard {
public:
    explicit SessionBoard(const std::vector<std::string>& rows, SessionBoardOptions options = {});

    std::vector<std::string> Render();
    ecs::Entity EntityAt(int x, int y);
    scene::ObjectId ObjectAt(int x, int y);

    // One frame each, at the centre of the cell.
    void Press(int x, int y);
    void Drag(int x, int y);
    void Release();
    // Press on the first cell, one frame per following cell, release.
    void Swipe(const std::vector<std::pair<int, int>>& cells);

    // A one-component event or request entity, as a system would create it.
    template <class E>
    void Raise(E event = {}) {
        ecs::World& world = session.World();
        world.Add(world.Create(), std::move(event));
    }

    template <class T>
    std::vector<T> All() {
        std::vector<T> found;
        session.World().Each<ecs::With<T>>([&](const T& value) { found.push_back(value); });
        return found;
    }

private:
    void PointAt(int x, int y);
    void ApplyMarks(const std::vector<std::string>& rows);

    GameServicesStore services_;

public:
    GameServices& Services() { return services_.Services(); }
    prefs::Preferences& Prefs() { return services_.Prefs(); }
    std::shared_ptr<board::LevelData> level;
    systems::BoardSession session;

private:
    input::PointerState pointer_;
};

// A configuration with every value the board systems read.
std::shared_ptr<const board::GameConfiguration> TestConfiguration(float defaultZoomLevel = 1.0f);

}  // namespace cf::test
