#pragma once

#include <optional>
#include <vector>

#include "board/level_data.h"
#include "platform/ecs/system.h"
#include "platform/scene/object_id.h"

namespace cf::systems {

class GameScreenLink;
class LevelCreationSystem;
class PlayerInputSystem;

// The butterflies of the board act once per settled move: each climbs one cell (swapping places
// with the plain tile above it) or, with only holes above it, escapes, and 0.5 s later a
// replacement lands on a random bottom cell and the board falls again. While few butterflies are
// left and the butterfly goal still needs more, a new one joins from the bottom. Runs in frames
// where a ResolveButterflyEvent exists, after the spawners and plots.
class ButterflyResolutionSystem final : public ecs::System {
public:
    ButterflyResolutionSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    void Initialize(LevelCreationSystem& levelCreation, PlayerInputSystem& input,
                    GameScreenLink& screen);

    // Rescans the board in ascending cell order and returns the count found.
    int SetButterflyList();
    int GetButterfly() const { return static_cast<int>(listButterflies.size()); }

    // Sets the input system's isButterflyTopMoving when a butterfly has only holes above it.
    void CheckTopPosition();
    // Every cell above `cell` in its column is a hole (row 0 counts as the top).
    bool IsTopPosition(int cell) const;

    // Puts a butterfly in place of the plain tile at the bottom of a random column; with
    // spawnNew it counts against the butterfly goal's Total. Nothing when no column qualifies.
    void FillButerflyBottom(bool spawnNew);

    // The level's first CollectButterfly goal, or null.
    board::LevelGoalData* ButterflyGoal() const;

    std::vector<int> listButterflies;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // Escapes; returns true. Or climbs when the cell above allows; returns false.
    bool Resolve(int cell);
    void Escape(int cell);
    void Climb(int cell, int target);
    std::optional<int> ClimbTarget(int cell) const;
    // A tile without counter or ice that a butterfly may take the place of.
    bool IsPlainUncovered(int cell) const;

    LevelCreationSystem* levelCreation_ = nullptr;
    PlayerInputSystem* input_ = nullptr;
    GameScreenLink* screen_ = nullptr;
};

// The escape effect's flight: up and to a random side, drifting back, over a second.
void StartEscapeFlight(GameScreenLink& screen, scene::ObjectId effect);

}  // namespace cf::systems
