#pragma once

#include <string_view>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/system.h"

namespace cf::systems {

class GameScreenLink;
class GoalsWidget;
class LevelCreationSystem;

// What the board's spreading pieces (plots and roots, spawners) share: once per settled move a
// request event asks for a rescan, and a move that left the pieces as they were lets them spread
// onto a free neighbouring cell. The kinds differ in their data (Traits) and their Resolve.
class SpreadResolutionSystem : public ecs::System {
public:
    // The goals panel gains a count for each spread.
    void Initialize(LevelCreationSystem& levelCreation, GameScreenLink& screen,
                    GoalsWidget& goalsWidget);

    // Candidate cells of the last request; a cell next to two spreading pieces is listed twice.
    std::vector<int> listNeighbours;

protected:
    struct Traits {
        std::string_view systemName;  // for the log
        bool emptyCellsAreFree;       // else only a plain uncovered tile is
    };
    explicit SpreadResolutionSystem(Traits traits)
        : System(ecs::UpdateMode::WhenQueryMatches), traits_(traits) {}

    // Destroys each request and resolves once per request; before Initialize, switches the
    // system off instead.
    void ResolveRequests(const std::vector<ecs::Entity>& requests);
    // Adds the free cells above, below, left and right of `cell` to listNeighbours.
    void CollectNeighbours(int cell);
    virtual void ClearLists() = 0;
    virtual void Resolve() = 0;

    LevelCreationSystem* levelCreation_ = nullptr;
    GameScreenLink* screen_ = nullptr;
    GoalsWidget* goalsWidget_ = nullptr;

private:
    Traits traits_;
};

}  // namespace cf::systems
