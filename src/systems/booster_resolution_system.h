#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/components.h"
#include "board/events.h"
#include "platform/ecs/system.h"

namespace cf::systems {

class GameScreenLink;
class LevelCreationSystem;
class PlayerInputSystem;

// Sets pending boosters off one at a time: on a ResolveBoostersData request it blasts the next
// booster (the chain's, in selection order, then those caught in blasts), waits
// GravityAfterBoosterDelay / skipSpeed and asks for gravity; the end of that gravity step asks
// again while any booster is pending. A blast that marked another booster is followed by one idle
// frame before the wait starts. Runs every frame while enabled, so its wait always advances.
class BoosterResolutionSystem final : public ecs::System {
public:
    BoosterResolutionSystem() : System(ecs::UpdateMode::EveryFrame) {}

    void Initialize(LevelCreationSystem& levelCreation, PlayerInputSystem& input,
                    GameScreenLink& screen);

    // Each appends the booster's area (from its tile's current cell) to `indexes`.
    void ResolveHorizontalBooster(ecs::Entity entity);
    void ResolveVerticalBooster(ecs::Entity entity);
    void ResolveDiagonalLeftBooster(ecs::Entity entity);
    void ResolveDiagonalRightBooster(ecs::Entity entity);
    void ResolveCrossBooster(ecs::Entity entity);
    void ResolveXBooster(ecs::Entity entity);
    void ResolveStarBooster(ecs::Entity entity);
    void ResolveBombBooster(ecs::Entity entity);
    // Sets off the booster of type boosterData.Type on the tile entity.
    void ResolveBooster(ecs::Entity entity, board::BoosterData boosterData);

    bool IsChainingBoosters() const { return chainingBoosters; }
    bool IsApplyingGravity() const { return applyingGravity; }
    // The area of the last blast, repeats removed.
    const std::vector<int>& Indexes() const { return indexes; }
    // Seconds until this system next has something to do on its own, for a driver that skips
    // ahead: 0 for the idle frame after a chaining blast, the rest of the wait while counting it.
    std::optional<double> TimeToNextDue() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void AppendArea(board::BoosterType type, ecs::Entity entity);
    float GravityDelay() const;

    ecs::Query<ecs::With<board::ResolveBoostersData>> resolveBoostersQuery;
    ecs::Query<ecs::With<board::BoosterData, board::PendingBoosterData>> pendingBoosterQuery;
    LevelCreationSystem* levelCreationSystem = nullptr;
    PlayerInputSystem* inputSystem = nullptr;
    GameScreenLink* gameScreen = nullptr;
    std::vector<int> indexes;
    bool chainingBoosters = false;
    ecs::Entity selectedBooster;
    bool applyingGravity = false;
    float gravityAccTime = 0.0f;

    std::vector<int> destroyList_;
    std::vector<std::uint8_t> seen_;
    std::vector<ecs::Entity> requests_;
};

}  // namespace cf::systems
