#pragma once

#include <vector>

#include "board/board_arrays.h"
#include "board/events.h"
#include "platform/ecs/system.h"
#include "platform/ecs/world.h"

namespace cf::systems {

class GameScreenLink;
class LevelCreationSystem;
class PlayerInputSystem;

// Ends every settled move: on a ResolveRerollEvent it waits for a climbing butterfly, replaces the
// plain colour tiles while no chain of three can be found (at most RerollCap times per request),
// then unlocks the input. Runs in frames where such a request exists; the check itself runs in a
// timer callback.
class RerollTilesSystem final : public ecs::System {
public:
    static constexpr int RerollCap = 60;

    RerollTilesSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    void Initialize(LevelCreationSystem& levelCreation, PlayerInputSystem& input,
                    GameScreenLink& screen);

    // True when no chain of three exists.
    bool DetectReroll() const;
    int LoopCap() const { return loopCap; }
    // Reshuffles done for the last request, for tests and the simulator.
    int LastRerollCount() const { return lastRerollCount_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Reroll();

    LevelCreationSystem* levelCreationSystem = nullptr;
    PlayerInputSystem* playerInputSystem = nullptr;
    GameScreenLink* gameScreen = nullptr;
    ecs::Query<ecs::With<board::ResolveRerollEvent>> query;
    int loopCap = RerollCap;
    int lastRerollCount_ = 0;
    std::vector<ecs::Entity> requests_;
};

// The stuck-board test over any board: a cell starts a chain when a forward neighbour (right,
// down-left, down, down-right) has its colour and a forward neighbour of that one has it too. Paths
// that go up again (a middle tile above both ends) are not found, so such a board counts as stuck.
bool DetectReroll(const ecs::World& world, const board::BoardArrays& board);

}  // namespace cf::systems
