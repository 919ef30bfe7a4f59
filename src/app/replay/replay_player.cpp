#include "app/replay/replay_player.h"

#include <memory>
#include <optional>
#include <variant>

#include "app/replay/board_state.h"
#include "board/data_error.h"
#include "board/file_utils.h"
#include "economy/countdown_video_presenter.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "play/game_screen.h"
#include "play/headless_game.h"
#include "ui/game_helper.h"
#include "village/app_screens.h"

namespace cf::replay {
namespace {

// The preferences the play started from, in a store of the replay's own.
void RestorePreferences(prefs::Preferences& store, const ReplayStart& start) {
    for (const prefs::Entry& entry : start.prefs) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    store.SetInt(entry.key, value);
                } else if constexpr (std::is_same_v<T, float>) {
                    store.SetFloat(entry.key, value);
                } else {
                    store.SetString(entry.key, value);
                }
            },
            entry.value);
    }
}

std::shared_ptr<board::LevelData> ReadLevel(const ReplayStart& start, const std::string& source) {
    std::shared_ptr<board::LevelData> level;
    try {
        level = std::make_shared<board::LevelData>(
            board::ReadLevelText(start.levelJson, source + ":1: levelFile"));
    } catch (const board::DataError& error) {
        throw ReplayError(error.what());
    }
    if (level->Number != start.levelNumber) {
        throw ReplayError(source + ":1: levelFile: is level " + std::to_string(level->Number) +
                          ", but the replay plays level " + std::to_string(start.levelNumber));
    }
    return level;
}

void Deliver(play::HeadlessGame& game, AppEvent event, int frame, const std::string& source) {
    switch (event) {
        case AppEvent::Pause:
            game.AppPause();
            break;
        case AppEvent::Resume:
            game.AppResume();
            break;
        case AppEvent::Back:
            if (ui::BaseScreen* current = game.CurrentScreen()) {
                current->OnBackPressed();
            }
            break;
        case AppEvent::Panel:
            throw ReplayError(source + ":" + std::to_string(frame + 2) +
                              ": the testers' panel changed stored progress here; a replay "
                              "cannot follow it");
    }
}

}  // namespace

ReplayOutcome PlayReplay(const Replay& replay, const std::string& source) {
    const ReplayStart& start = replay.start;
    std::shared_ptr<board::LevelData> level = ReadLevel(start, source);
    std::shared_ptr<const board::GameConfiguration> config =
        board::FileUtils::LoadGameConfiguration();
    if (!config) {
        throw ReplayError(source + ": the game's configuration cannot be read (see above)");
    }

    prefs::Preferences store;
    RestorePreferences(store, start);
    // No database: a replay credits no ingredients to anyone's store.
    play::HeadlessGameOptions options;
    options.config = config;
    options.levelNumber = start.levelNumber;
    options.screen = start.screen;
    options.clockStart = start.clock;
    options.screens = village::AppScreenSet();
    options.prefs = &store;
    play::HeadlessGame game(options);
    game.Services().random.Restore(start.random);
    game.Clock().SetUtcOffset(start.utcOffset);
    // Rewarded videos run as the window shows them: a countdown the player waits out or skips.
    economy::CountdownVideoPresenter videoPresenter(game.Shell().Context());
    game.Ads().SetPresenter(&videoPresenter);
    game.ProvideLevel(level);
    if (!game.OpenLevelScreen() || game.Screen() == nullptr) {
        throw ReplayError(source + ": the game screen did not open on level " +
                          std::to_string(start.levelNumber) + " (see above)");
    }
    play::GameScreen* screen = game.Screen();
    frame::Engine& engine = game.Engine();

    ReplayOutcome outcome;
    render::ScreenSize laidOut = start.screen;
    for (const ReplayFrame& frame : replay.frames) {
        if (game.Screen() != screen) {
            throw ReplayError(source + ":" + std::to_string(outcome.framesPlayed + 2) +
                              ": the game screen closed before the recording ended; the replay "
                              "went another way than the play");
        }
        for (const AppEvent event : frame.events) {
            Deliver(game, event, outcome.framesPlayed, source);
        }
        if (frame.screen.width != laidOut.width || frame.screen.height != laidOut.height) {
            laidOut = frame.screen;
            engine.camera.screen = laidOut;
            ui::GameHelper::SetScreenSize(game.Services().screen, laidOut.width, laidOut.height);
            game.Shell().SetScreenSize(laidOut);
        }
        game.Clock().Set(start.clock + frame.clock);
        engine.pointer = frame.pointer;
        game.Frame(frame.dt);
        ++outcome.framesPlayed;
    }
    // The window took the board after its last recorded frame, as the screen stood then.
    if (game.Screen() != screen) {
        throw ReplayError(source +
                          ": the game screen closed in the last frame; the replay went "
                          "another way than the play");
    }
    outcome.finalState = BoardState(*screen).value_or("{}");
    return outcome;
}

}  // namespace cf::replay
