#include "app/bot/session_table.h"

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/piece_views.h"
#include "board/tile_view.h"
#include "platform/prefs/preferences.h"
#include "systems/hud/goals_widget.h"
#include "systems/player_input_system.h"
#include "systems/powerup_arming.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::bot {
namespace {

// Simulated seconds a move may take to settle: a long booster chain reaction takes a few.
constexpr double kSettleSeconds = 120.0;
// Frames of a swipe's path: the finger rests a frame on each cell.
constexpr int kFramesPerCell = 1;

BotCell ReadCell(systems::BoardSession& session, int index) {
    const ecs::World& world = session.World();
    const scene::Scene& scene = session.Scene();
    const board::BoardArrays& board = session.Board();
    const ecs::Entity entity = board.TileEntities[static_cast<std::size_t>(index)];

    BotCell cell;
    if (const auto* slot =
            scene.GetComponent<board::Slot>(board.Slots[static_cast<std::size_t>(index)])) {
        cell.cover = slot->Type;
        if (const auto* ice =
                scene.GetComponent<board::Ice>(board.Slots[static_cast<std::size_t>(index)])) {
            cell.iceLevel = ice->GetLevel();
        }
    }
    if (entity.IsNull() || !world.IsAlive(entity)) {
        return cell;
    }
    if (world.Has<board::HoleSlotData>(entity)) {
        cell.kind = PieceKind::Hole;
        return cell;
    }
    const auto* level = world.TryGet<board::TileLevel>(entity);
    cell.level = level == nullptr ? 0 : level->level;
    cell.unmovable = world.Has<board::UnmovableData>(entity);
    if (const auto* tile = world.TryGet<board::TileData>(entity)) {
        cell.color = tile->Type;
        if (world.Has<board::ButterflyData>(entity)) {
            cell.kind = PieceKind::Butterfly;
        } else if (world.Has<board::TimeBombData>(entity)) {
            cell.kind = PieceKind::TimeBomb;
        } else if (level != nullptr) {
            cell.kind = PieceKind::Basket;
        } else {
            cell.kind = PieceKind::Tile;
        }
        const scene::ObjectId object = board::ObjectOf(world, entity);
        const auto* view = scene.GetComponent<board::Tile>(object);
        cell.chainable = view != nullptr;
        if (view != nullptr && !view->GetBoosterList().empty()) {
            cell.boosters = view->GetBoosterList();
        } else if (const auto* booster = world.TryGet<board::BoosterData>(entity)) {
            cell.boosters.push_back(booster->Type);
        }
    } else if (const auto* blocker = world.TryGet<board::BlockerData>(entity)) {
        cell.kind = PieceKind::Blocker;
        cell.blocker = blocker->Type;
    } else if (const auto* collectible = world.TryGet<board::CollectibleData>(entity)) {
        cell.kind = PieceKind::Collectible;
        cell.collectible = collectible->Type;
    }
    return cell;
}

BotGoal ReadGoal(const systems::GoalWidget& widget) {
    const board::LevelGoalData& data = widget.GetGoalData();
    BotGoal goal;
    goal.type = data.Type;
    goal.amount = data.Amount;
    goal.remaining = widget.GetLevelGoal().Amount();
    goal.color = data.Type == board::GoalType::CollectRandomTiles ? widget.ResolvedColor()
                                                                  : data.ColorTileType;
    goal.slot = data.SlotType;
    goal.blocker = data.BlockerType;
    goal.collectible = data.CollectibleType;
    return goal;
}

}  // namespace

BotBoard ReadBoard(systems::BoardSession& session, const board::GameConfiguration& config) {
    const board::BoardArrays& arrays = session.Board();
    BotBoard board;
    board.width = arrays.Width;
    board.height = arrays.Height;
    board.cells.reserve(static_cast<std::size_t>(arrays.CellCount()));
    for (int index = 0; index < arrays.CellCount(); ++index) {
        board.cells.push_back(ReadCell(session, index));
    }
    for (const systems::GoalWidget* widget : session.Goals().GetGoalWidgets()) {
        board.goals.push_back(ReadGoal(*widget));
    }
    board.movesLeft = session.Moves().NumRemainingMoves();
    board.score = session.GetGameState().Score;
    board.boosterLengths = {config.NumTilesNeededForDiagonalBooster,
                            config.NumTilesNeededForRegularBooster,
                            config.NumTilesNeededForCrossBooster, config.NumTilesNeededForXBooster,
                            config.NumTilesNeededForStarBooster};
    if (const auto level = session.Level()) {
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

SessionTable::SessionTable(std::shared_ptr<const board::GameConfiguration> config,
                           std::shared_ptr<board::LevelData> level)
    : config_(std::move(config)), level_(std::move(level)), session_(config_) {
    session_.ProvideLevel(level_);
    session_.SetFastForward(true);
}

bool SessionTable::Start() {
    return session_.StartLevel(level_->Number) && Settle();
}

BotBoard SessionTable::Look() {
    return ReadBoard(session_, *config_);
}

PlayOutcome SessionTable::Outcome() {
    switch (session_.Outcome()) {
        case systems::PlayState::Won:
            return PlayOutcome::Won;
        case systems::PlayState::Lost:
            return PlayOutcome::Lost;
        case systems::PlayState::Playing:
            break;
    }
    return PlayOutcome::Playing;
}

void SessionTable::Step(int cell, bool down, bool up) {
    const board::BoardArrays& board = session_.Board();
    const render::Vec2 point = session_.CellScreenPoint(board.X(cell), board.Y(cell));
    input::PointerState pointer;
    pointer.x = point.x;
    pointer.y = point.y;
    pointer.wentDown = down;
    pointer.held = !up;
    pointer.wentUp = up;
    session_.Frame(pointer);
}

bool SessionTable::Play(const BotAction& action) {
    if (action.cells.empty()) {
        return false;
    }
    if (action.kind == BotAction::Kind::Powerup) {
        // The button pays one; the bot is given one to pay with.
        prefs::Preferences& stored = prefs::Current();
        const std::string owned = systems::OwnedPowerupKey(action.powerup);
        stored.SetInt(owned, stored.GetInt(owned) + 1);
        if (!systems::ArmInLevelPowerup(session_.World(), session_, action.powerup)) {
            return false;
        }
        if (!Settle()) {
            return false;
        }
        Step(action.cells.front(), true, false);
        Step(action.cells.front(), false, true);
        return Settle();
    }
    Step(action.cells.front(), true, false);
    for (std::size_t i = 1; i < action.cells.size(); ++i) {
        for (int frame = 0; frame < kFramesPerCell; ++frame) {
            Step(action.cells[i], false, false);
        }
    }
    Step(action.cells.back(), false, true);
    return Settle();
}

bool SessionTable::Settle() {
    return session_.RunUntilIdle(kSettleSeconds);
}

int SessionTable::Score() {
    return session_.GetGameState().Score;
}

int SessionTable::Stars() {
    if (session_.Outcome() != systems::PlayState::Won) {
        return 0;
    }
    const int score = Score();
    return score >= level_->Star3Score   ? 3
           : score >= level_->Star2Score ? 2
           : score >= level_->Star1Score ? 1
                                         : 0;
}

int SessionTable::MovesLeft() {
    return session_.Moves().NumRemainingMoves();
}

}  // namespace cf::bot
