#include "app/bot/board_reading.h"

#include "app/bot/pointer_path.h"
#include "board/components.h"
#include "board/entity_binding.h"
#include "board/piece_views.h"
#include "board/tile_view.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::bot {
namespace {

BotCell ReadCell(const BoardSources& sources, int index) {
    const ecs::World& world = sources.world;
    const scene::Scene& scene = sources.scene;
    const auto at = static_cast<std::size_t>(index);
    const ecs::Entity entity = sources.board.TileEntities[at];

    // The cover is read before any return below, so a cell without a piece still reports its cover
    // and ice.
    BotCell cell;
    const scene::ObjectId cover = sources.board.Slots[at];
    if (const auto* slot = scene.GetComponent<board::Slot>(cover)) {
        cell.cover = slot->Type;
        if (const auto* ice = scene.GetComponent<board::Ice>(cover)) {
            cell.iceLevel = ice->GetLevel();
        }
    }
    // A handle can outlast its entity, so a dead one is treated like a null one and the piece
    // fields keep their defaults.
    if (entity.IsNull() || !world.IsAlive(entity)) {
        return cell;
    }
    if (world.Has<board::HoleSlotData>(entity)) {
        cell.kind = PieceKind::Hole;
        return cell;
    }
    // The pointer is kept because the component's presence matters as well as its value: further
    // down it tells a basket from a plain tile.
    const auto* level = world.TryGet<board::TileLevel>(entity);
    cell.level = level == nullptr ? 0 : level->level;
    cell.unmovable = world.Has<board::UnmovableData>(entity);
    if (const auto* tile = world.TryGet<board::TileData>(entity)) {
        cell.color = tile->Type;
        // The order decides the kind: a butterfly or time bomb that also has a level is not taken
        // for a basket.
        if (world.Has<board::ButterflyData>(entity)) {
            cell.kind = PieceKind::Butterfly;
        } else if (world.Has<board::TimeBombData>(entity)) {
            cell.kind = PieceKind::TimeBomb;
        } else if (level != nullptr) {
            cell.kind = PieceKind::Basket;
        } else {
            cell.kind = PieceKind::Tile;
        }
        const auto* view = scene.GetComponent<board::Tile>(board::ObjectOf(world, entity));
        cell.chainable = view != nullptr;
        // The view's list comes first because it can hold several boosters; the entity's single
        // one is used only when there is no view or its list is empty.
        if (view != nullptr && !view->GetBoosterList().empty()) {
            cell.boosters = view->GetBoosterList();
        } else if (const auto* booster = world.TryGet<board::BoosterData>(entity)) {
            // Given without stacking (an awarded booster, a finished time bomb).
            cell.boosters.push_back(booster->Type);
        }
    } else if (const auto* blocker = world.TryGet<board::BlockerData>(entity)) {
        cell.kind = PieceKind::Blocker;
        cell.blocker = blocker->Type;
    } else if (const auto* collectible = world.TryGet<board::CollectibleData>(entity)) {
        cell.kind = PieceKind::Collectible;
        cell.collectible = collectible->Type;
    }
    // A live entity that is no tile, blocker or collectible keeps the default kind, with its level
    // and unmovable flag filled in.
    return cell;
}

BotGoal ReadGoal(const systems::GoalWidget& widget) {
    const board::LevelGoalData& data = widget.GetGoalData();
    BotGoal goal;
    goal.type = data.Type;
    goal.amount = data.Amount;
    // The widget's goal gives what is still to do, while the amount above is what the level asked
    // for.
    goal.remaining = widget.GetLevelGoal().Amount();
    // For a random colour goal the widget holds the colour in force, so the level data's colour is
    // not used.
    goal.color = data.Type == board::GoalType::CollectRandomTiles ? widget.ResolvedColor()
                                                                  : data.ColorTileType;
    goal.slot = data.SlotType;
    goal.blocker = data.BlockerType;
    goal.collectible = data.CollectibleType;
    return goal;
}

}  // namespace

BotBoard ReadBoard(const BoardSources& sources) {
    BotBoard board;
    board.width = sources.board.Width;
    board.height = sources.board.Height;
    board.cells.reserve(static_cast<std::size_t>(sources.board.CellCount()));
    for (int index = 0; index < sources.board.CellCount(); ++index) {
        board.cells.push_back(ReadCell(sources, index));
    }
    for (const systems::GoalWidget* widget : sources.goals.GetGoalWidgets()) {
        board.goals.push_back(ReadGoal(*widget));
    }
    board.movesLeft = sources.movesLeft;
    board.score = sources.score;
    const board::GameConfiguration& config = sources.config;
    // Filled by position, so the order here has to follow the members of BoosterLengths.
    board.boosterLengths = {config.NumTilesNeededForDiagonalBooster,
                            config.NumTilesNeededForRegularBooster,
                            config.NumTilesNeededForCrossBooster, config.NumTilesNeededForXBooster,
                            config.NumTilesNeededForStarBooster};
    // Without a level the powerup list stays empty.
    if (const board::LevelData* level = sources.level) {
        if (level->IsHammerAvailable) {
            board.powerups.push_back(board::PowerupType::Hammer);
        }
        if (level->IsRollingPinAvailable) {
            board.powerups.push_back(board::PowerupType::RollingPin);
        }
        if (level->IsMagicWandAvailable) {
            board.powerups.push_back(board::PowerupType::MagicWand);
        }
    }
    return board;
}

BotBoard ReadBoard(const systems::BoardRig& rig, const board::LevelData* level,
                   const board::GameConfiguration& config) {
    const board::BoardContext& context = rig.Context();
    return ReadBoard(BoardSources{.world = context.world,
                                  .scene = context.scene,
                                  .board = rig.Board(),
                                  .goals = rig.Goals(),
                                  .movesLeft = rig.Systems().moves->NumRemainingMoves(),
                                  .score = rig.State().Score,
                                  .level = level,
                                  .config = config});
}

input::PointerState PointerAtCell(const systems::BoardRig& rig, int cell, bool down, bool up) {
    const board::BoardArrays& board = rig.Board();
    return PointerAt(rig.CellScreenPoint(board.X(cell), board.Y(cell)), down, up);
}

PlayOutcome OutcomeOf(systems::PlayState state) {
    switch (state) {
        case systems::PlayState::Won:
            return PlayOutcome::Won;
        case systems::PlayState::Lost:
            return PlayOutcome::Lost;
        case systems::PlayState::Playing:
            break;
    }
    return PlayOutcome::Playing;
}

}  // namespace cf::bot
