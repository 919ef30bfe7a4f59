#include "systems/board_session.h"

#include <string>

#include "board/events.h"
#include "board/file_utils.h"
#include "platform/log/log.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"

namespace cf::systems {

BoardSession::BoardSession(GameServices& services,
                           std::shared_ptr<const board::GameConfiguration> config,
                           SessionOptions options)
    : config_(std::move(config)),
      options_(options),
      driver_(engine_, options_.frameSeconds),
      rig_({services, engine_.world, engine_.scene, engine_.tweens, engine_.sequencer,
            engine_.systems, engine_.camera}),
      sounds_(services.prefs),
      soundScope_(services.sound, sounds_) {
    engine_.prefs = &services.prefs;
    if (!options_.levels) {
        options_.levels = board::FileUtils::NewLevelLibrary();
    }
    engine_.camera.screen = options_.screen;
    driver_.SetIdleCondition([this] { return BoardIdle(); });
    driver_.SetHooks({.updateScreens = [this](float dt) { UpdateScreens(dt); }, .render = {}});
    driver_.SetNextEventHint([this] { return NextEventHint(); });
}

BoardSession::~BoardSession() {
    // Pending callbacks capture the session; none may run past it.
    engine_.tweens.KillAll();
    engine_.sequencer.StopAll();
}

void BoardSession::ProvideLevel(std::shared_ptr<board::LevelData> level) {
    // The record must not be null, since its Number becomes the key. Providing a second record
    // with the same Number replaces the first.
    const int number = level->Number;
    providedLevels_[number] = std::move(level);
}

std::shared_ptr<board::LevelData> BoardSession::LoadLevel(int number) {
    if (auto it = providedLevels_.find(number); it != providedLevels_.end()) {
        return it->second;
    }
    return board::FileUtils::LoadLevel(*options_.levels, number);
}

bool BoardSession::StartLevel(int number) {
    std::shared_ptr<board::LevelData> level = LoadLevel(number);
    if (!level) {
        log::Error("level " + std::to_string(number) + ": no such level");
        return false;
    }
    rig_.PrepareLevel(level);
    playerWon_ = playerLost_ = false;
    rig_.EnableSystems();
    rig_.InitializeSystems(*this);
    engine_.world.Add(engine_.world.Create(), board::CreateLevelEvent{number});
    Frame();
    Input().Flags().UnlockInput();
    return Level() == level && Board().CellCount() > 0;
}

void BoardSession::Restart() {
    LevelCreation().OnGameRestarted();
    RestartEndOfLevel();
}

}  // namespace cf::systems
