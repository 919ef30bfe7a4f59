#include "systems/board_session.h"

#include <string>

#include "board/events.h"
#include "board/file_utils.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "systems/animate_gravity_system.h"
#include "systems/butterfly_resolution_system.h"
#include "systems/fill_empty_slots_system.h"
#include "systems/gravity_system.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/plot_resolution_system.h"
#include "systems/spawner_resolution_system.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "ui/game_helper.h"

namespace cf::systems {

void PrimeGoalTotals(board::LevelData& level) {
    for (board::LevelGoalData& goal : level.Goals) {
        int onBoard = 0;
        for (const board::LevelTileData& cell : level.Tiles) {
            if (cell.TileType == board::TileType::Collectible &&
                cell.CollectibleType == goal.CollectibleType) {
                ++onBoard;
            }
        }
        goal.Total = goal.Amount - onBoard;
    }
}

BoardSession::BoardSession(std::shared_ptr<const board::GameConfiguration> config,
                           SessionOptions options)
    : config_(std::move(config)),
      options_(options),
      pieceTemplates_(board::BuildPieceTemplates(scene_, world_)),
      particleTemplates_(board::BuildParticleTemplates(scene_)),
      tilePools_(scene_, pieceTemplates_),
      particlePools_(scene_, particleTemplates_),
      context_{world_,  scene_,     tilePools_, particlePools_,
               tweens_, sequencer_, nullptr,    &eventLog_},
      soundScope_(sounds_),
      scheduler_(world_) {
    camera_.screen = options_.screen;
    ui::GameHelper::SetScreenSize(options_.screen.width, options_.screen.height);
    CreateHud();
    AddSystems();
    context_.input = input_;
}

BoardSession::~BoardSession() {
    // Pending callbacks capture the session; none may run past it.
    tweens_.KillAll();
    sequencer_.StopAll();
}

void BoardSession::AddSystems() {
    using ecs::SystemGroup;
    levelCreation_ = &scheduler_.Add<LevelCreationSystem>(SystemGroup::Simulation);
    gravity_ = &scheduler_.Add<GravitySystem>(SystemGroup::Simulation);
    refill_ = &scheduler_.Add<FillEmptySlotsSystem>(SystemGroup::Simulation);
    moves_ = &scheduler_.Add<UpdateRemainingMovesUiSystem>(SystemGroup::Simulation);
    spawners_ = &scheduler_.Add<SpawnerResolutionSystem>(SystemGroup::Simulation);
    plots_ = &scheduler_.Add<PlotResolutionSystem>(SystemGroup::Simulation);
    butterflies_ = &scheduler_.Add<ButterflyResolutionSystem>(SystemGroup::Simulation);
    animation_ = &scheduler_.Add<AnimateGravitySystem>(SystemGroup::Presentation);
    input_ = &scheduler_.Add<PlayerInputSystem>(SystemGroup::Presentation);
    scheduler_.Sort();
}

void BoardSession::CreateHud() {
    // The moves label the HUD will carry, so the moves counter has something to show on.
    const scene::ObjectId canvas = scene_.Create("GoalsCanvas");
    const scene::ObjectId background = scene_.Create("GoalBackground", canvas);
    const scene::ObjectId banner = scene_.Create("MovesLeftBanner", background);
    const scene::ObjectId label = scene_.Create("AmountLabel", banner);
    scene_.AddComponent(label, scene::Label{});
    scene_.AddComponent(label, scene::Animator{});
}

void BoardSession::InitializeSystems() {
    for (ecs::System* system :
         std::initializer_list<ecs::System*>{levelCreation_, animation_, refill_, gravity_, input_,
                                             moves_, spawners_, butterflies_, plots_}) {
        system->enabled = true;
    }
    levelCreation_->Initialize({*this, *input_, *moves_, *spawners_, *butterflies_, *plots_});
    refill_->Initialize(*this, *levelCreation_);
    input_->Initialize(*this, *levelCreation_);
    animation_->Initialize(*this, *input_, *levelCreation_, *spawners_);
    gravity_->Initialize(*levelCreation_, *animation_);
    spawners_->Initialize(*levelCreation_, *this);
    butterflies_->Initialize(*levelCreation_, *input_);
    plots_->Initialize(*levelCreation_, *this);
}

void BoardSession::ProvideLevel(std::shared_ptr<board::LevelData> level) {
    const int number = level->Number;
    providedLevels_[number] = std::move(level);
}

std::shared_ptr<board::LevelData> BoardSession::LoadLevel(int number) {
    if (auto it = providedLevels_.find(number); it != providedLevels_.end()) {
        return it->second;
    }
    return board::FileUtils::LoadLevel(number);
}

bool BoardSession::StartLevel(int number) {
    std::shared_ptr<board::LevelData> level = LoadLevel(number);
    if (!level) {
        log::Error("level " + std::to_string(number) + ": no such level");
        return false;
    }
    PrimeGoalTotals(*level);
    tilePools_.Initialize(level);
    particlePools_.Initialize(*level);
    InitializeSystems();
    world_.Add(world_.Create(), board::CreateLevelEvent{number});
    Frame();
    input_->UnlockInput();
    return levelCreation_->levelData == level && Board().CellCount() > 0;
}

void BoardSession::Restart() {
    if (const auto level = Level()) {
        PrimeGoalTotals(*level);
    }
    levelCreation_->OnGameRestarted();
    input_->UnlockInput();
}

board::BoardArrays& BoardSession::Board() {
    return levelCreation_->Board();
}

std::shared_ptr<board::LevelData> BoardSession::Level() const {
    return levelCreation_->levelData;
}

render::Vec2 BoardSession::CellScreenPoint(int x, int y) const {
    const board::BoardArrays& board = levelCreation_->Board();
    const scene::Vec3 centre = board.TilePositions[static_cast<std::size_t>(board.Index(x, y))];
    return camera_.WorldToScreen({centre.x, centre.y});
}

}  // namespace cf::systems
