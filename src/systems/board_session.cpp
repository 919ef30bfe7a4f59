/*
 * Assembles the engine, pools, HUD and systems into a board that can be played without a window.
 * The constructor adds the systems once and hooks the session into the frame driver. StartLevel
 * then loads a record, prepares pools and HUD, wires the systems to each other and posts a
 * CreateLevelEvent, which the frame it runs turns into a board. Board, Level and CellScreenPoint
 * read through the level creation system, which holds the level's state.
 */
#include "systems/board_session.h"

#include <string>

#include "board/events.h"
#include "board/file_utils.h"
#include "platform/log/log.h"
#include "platform/render/canvas.h"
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

// The members depend on their declaration order: the driver and templates need the engine, the
// pools need the templates, and the context refers to the pools. Keep that order when adding one.
BoardSession::BoardSession(std::shared_ptr<const board::GameConfiguration> config,
                           SessionOptions options)
    : config_(std::move(config)),
      options_(options),
      driver_(engine_, options_.frameSeconds),
      pieceTemplates_(board::BuildPieceTemplates(engine_.scene, engine_.world)),
      particleTemplates_(board::BuildParticleTemplates(engine_.scene)),
      tilePools_(engine_.scene, pieceTemplates_),
      particlePools_(engine_.scene, particleTemplates_),
      context_{engine_.world,  engine_.scene,     tilePools_, particlePools_,
               engine_.tweens, engine_.sequencer, nullptr,    &eventLog_},
      soundScope_(sounds_) {
    engine_.camera.screen = options_.screen;
    ui::GameHelper::SetScreenSize(options_.screen.width, options_.screen.height);
    CreateHud();
    AddSystems();
    // The context was built with a null input, because the input system exists only once
    // AddSystems has run.
    context_.input = input_;
    driver_.SetIdleCondition([this] { return BoardIdle(); });
    // The render hook stays empty, as nothing is drawn here; UpdateScreens is where a settled move
    // can be ended early.
    driver_.SetHooks({.updateScreens = [this](float dt) { UpdateScreens(dt); }, .render = {}});
    driver_.SetNextEventHint([this] { return NextEventHint(); });
}

BoardSession::~BoardSession() {
    // Pending callbacks capture the session; none may run past it.
    engine_.tweens.KillAll();
    engine_.sequencer.StopAll();
}

void BoardSession::AddSystems() {
    using ecs::SystemGroup;
    levelCreation_ = &engine_.systems.Add<LevelCreationSystem>(SystemGroup::Simulation);
    gravity_ = &engine_.systems.Add<GravitySystem>(SystemGroup::Simulation);
    refill_ = &engine_.systems.Add<FillEmptySlotsSystem>(SystemGroup::Simulation);
    moves_ = &engine_.systems.Add<UpdateRemainingMovesUiSystem>(SystemGroup::Simulation);
    spawners_ = &engine_.systems.Add<SpawnerResolutionSystem>(SystemGroup::Simulation);
    plots_ = &engine_.systems.Add<PlotResolutionSystem>(SystemGroup::Simulation);
    butterflies_ = &engine_.systems.Add<ButterflyResolutionSystem>(SystemGroup::Simulation);
    AddEndOfLevelSystems();
    animation_ = &engine_.systems.Add<AnimateGravitySystem>(SystemGroup::Presentation);
    input_ = &engine_.systems.Add<PlayerInputSystem>(SystemGroup::Presentation);
    AddBoosterAndPowerupSystems();
    // Sorting waits until the two helper calls have added their systems too, so that one sort
    // covers the whole set.
    engine_.systems.Sort();
}

void BoardSession::CreateHud() {
    hud_ = BuildHud(engine_.scene);
    goalsWidget_ =
        std::make_unique<GoalsWidget>(engine_.scene, hud_.goalSlots, hud_looks::DefaultGoalIcons());
    scoreWidget_ = std::make_unique<ScoreWidget>(engine_.scene, hud_.score);
    // The panel is laid out in interface units; copies fly in the board's world.
    goalsWidget_->SetIconToWorld([this](scene::Vec3 icon) {
        // The canvas is rebuilt from the camera's current screen on each call, so icon positions
        // follow a changed screen size.
        const render::Canvas canvas{engine_.camera.screen};
        const render::Vec2 world =
            engine_.camera.ScreenToWorld(canvas.CanvasToScreen({icon.x, icon.y}));
        return scene::Vec3{world.x, world.y, 0.0f};
    });
}

void BoardSession::InitializeSystems() {
    // Runs on every StartLevel. The end-of-level, booster and powerup systems are missing from
    // this list because their own initialize methods decide which of them to switch on.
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
    spawners_->Initialize(*levelCreation_, *this, *goalsWidget_);
    butterflies_->Initialize(*levelCreation_, *input_, *this);
    plots_->Initialize(*levelCreation_, *this, *goalsWidget_);
    InitializeEndOfLevelSystems();
    InitializeBoosterAndPowerupSystems();
}

void BoardSession::ProvideLevel(std::shared_ptr<board::LevelData> level) {
    // The record must not be null, since its Number becomes the key. Providing a second record
    // with the same Number replaces the first.
    const int number = level->Number;
    providedLevels_[number] = std::move(level);
}

std::shared_ptr<board::LevelData> BoardSession::LoadLevel(int number) {
    // Provided records win over the level files. The same shared object is returned each time, so
    // a change made to it is seen by the next load.
    if (auto it = providedLevels_.find(number); it != providedLevels_.end()) {
        return it->second;
    }
    return board::FileUtils::LoadLevel(number);
}

bool BoardSession::StartLevel(int number) {
    std::shared_ptr<board::LevelData> level = LoadLevel(number);
    // Leaving before the pools, HUD or systems are touched keeps the previous level's setup intact
    // when the number is unknown.
    if (!level) {
        log::Error("level " + std::to_string(number) + ": no such level");
        return false;
    }
    tilePools_.Initialize(level);
    particlePools_.Initialize(*level);
    // The HUD goes first because it resets the game state that the score system is then handed.
    InitializeHud(level);
    InitializeSystems();
    // The event only queues the request; the board exists after the Frame call below, so code that
    // needs cells must come after it.
    engine_.world.Add(engine_.world.Create(), board::CreateLevelEvent{number});
    Frame();
    input_->UnlockInput();
    // This compares pointers, not contents: a record left over from an earlier level counts as
    // failure, and so does a board without cells.
    return levelCreation_->levelData == level && Board().CellCount() > 0;
}

// Runs no frame itself, unlike StartLevel. The end-of-level reset comes second because it reads
// the goals from the current level record.
void BoardSession::Restart() {
    levelCreation_->OnGameRestarted();
    RestartEndOfLevel();
}

board::BoardArrays& BoardSession::Board() {
    return levelCreation_->Board();
}

std::shared_ptr<board::LevelData> BoardSession::Level() const {
    return levelCreation_->levelData;
}

// Needs a built board and a cell that lies on it, as the coordinates are not checked here. The
// result depends on the camera at the time of the call, so ask again after a zoom or move.
render::Vec2 BoardSession::CellScreenPoint(int x, int y) const {
    const board::BoardArrays& board = levelCreation_->Board();
    const scene::Vec3 centre = board.TilePositions[static_cast<std::size_t>(board.Index(x, y))];
    return engine_.camera.WorldToScreen({centre.x, centre.y});
}

}  // namespace cf::systems
