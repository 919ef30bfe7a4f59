#pragma once

#include <optional>

#include "board/components.h"
#include "board/enums.h"
#include "board/game_configuration.h"
#include "platform/ecs/system.h"

namespace cf::systems {

class GameScreenLink;

// Turns the AddBoosterData that the settled board left on a chain's last cell into a booster,
// stacked on whatever the tile already carries. Runs in frames where such a tile exists, after
// the refill.
class BoosterCreationSystem final : public ecs::System {
public:
    BoosterCreationSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    void Initialize(GameScreenLink& screen);

    // The booster a chain of `matchSize` tiles earns, by the configured lengths; none when short.
    static std::optional<board::BoosterType> BoosterForMatch(const board::GameConfiguration& config,
                                                             int matchSize);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    ecs::Query<ecs::With<board::AddBoosterData>> query;
    GameScreenLink* screen_ = nullptr;
};

}  // namespace cf::systems
