/*
 * Consumes the AddBoosterData on tile entities: the match size is turned into a booster type by
 * the configured thresholds, and the tile then gets that booster through TileUtils. Initialize
 * must come before the first update, because the configuration and the board context are both
 * reached through the screen.
 */
#include "systems/booster_creation_system.h"

#include "board/entity_binding.h"
#include "board/tile_utils.h"
#include "platform/log/log.h"
#include "systems/game_screen_link.h"

namespace cf::systems {

class FillEmptySlotsSystem;

using board::BoosterType;

void BoosterCreationSystem::Initialize(GameScreenLink& screen) {
    screen_ = &screen;
}

std::optional<BoosterType> BoosterCreationSystem::BoosterForMatch(
    const board::GameConfiguration& config, int matchSize) {
    // The first threshold met wins, so the order of the tests matters. If star, X and cross needed
    // 9, 8 and 7 tiles, a match of 7 would fail the first two and earn a Cross.
    if (matchSize >= config.NumTilesNeededForStarBooster) {
        return BoosterType::Star;
    }
    if (matchSize >= config.NumTilesNeededForXBooster) {
        return BoosterType::X;
    }
    if (matchSize >= config.NumTilesNeededForCrossBooster) {
        return BoosterType::Cross;
    }
    if (matchSize >= config.NumTilesNeededForRegularBooster) {
        return BoosterType::Horizontal;
    }
    if (matchSize >= config.NumTilesNeededForDiagonalBooster) {
        return BoosterType::DiagonalLeft;
    }
    return std::nullopt;
}

void BoosterCreationSystem::OnCreate() {
    query = GetWorld().Query<ecs::With<board::AddBoosterData>>();
    RunWhenMatches(query);
    UpdateAfter<FillEmptySlotsSystem>();
}

void BoosterCreationSystem::OnUpdate() {
    if (screen_ == nullptr) {
        log::Error("BoosterCreationSystem: enabled before Initialize; AddBoosterData left alone");
        return;
    }
    ecs::World& world = GetWorld();
    const board::BoardContext& context = screen_->Context();
    // Nothing here changes the world's structure directly: the booster and the removal go
    // through the command buffer, so the loop can walk the query itself.
    query.Each([&](ecs::Entity entity, const board::AddBoosterData& request) {
        // Queued ahead of the checks, so a request that earns nothing is used up too and does not
        // match the query again.
        Commands().Remove<board::AddBoosterData>(entity);
        if (world.Has<board::CollectibleData>(entity) || world.Has<board::BlockerData>(entity)) {
            return;
        }
        const std::optional<BoosterType> type =
            BoosterForMatch(screen_->GameConfig(), request.MatchSize);
        const scene::ObjectId tile = board::ObjectOf(world, entity);
        // A match that is too short has no type, and an entity without a scene object has a null
        // tile; in both cases the request simply ends.
        if (type && !tile.IsNull()) {
            board::TileUtils::AddBoosterToTile(context, tile, *type, Commands());
        }
    });
}

}  // namespace cf::systems
