#include "app/sim/script_runner.h"

#include <chrono>

#include "app/cli/level_goals.h"
#include "app/sim/powerup_command.h"
#include "app/sim/sim_buttons.h"
#include "app/sim/state_dump.h"
#include "board/board_arrays.h"
#include "economy/clock.h"
#include "platform/prefs/preferences.h"
#include "play/game_screen.h"
#include "ui/pointer_router.h"
#include "ui/ui_shell.h"
#include "village/tutorial_drivers.h"

namespace cf::sim {
namespace {

const char* VerbOf(CommandKind kind) {
    switch (kind) {
        case CommandKind::Swipe:
            return "swipe";
        case CommandKind::Press:
            return "press";
        case CommandKind::Drag:
            return "drag";
        case CommandKind::Release:
            return "release";
        case CommandKind::Tap:
            return "tap";
        case CommandKind::Wait:
            return "wait";
        case CommandKind::Settle:
            return "settle";
        case CommandKind::Dump:
            return "dump";
        case CommandKind::Powerup:
            return "powerup";
        case CommandKind::Popup:
            return "popup";
        case CommandKind::PressButton:
            return "press <popup> <button>";
        case CommandKind::AppPause:
            return "app-pause";
        case CommandKind::AppResume:
            return "app-resume";
        case CommandKind::AppQuit:
            return "app-quit";
        case CommandKind::Clock:
            return "clock";
        case CommandKind::Screen:
            return "screen";
        case CommandKind::Pointer:
            return "pointer";
        case CommandKind::DevPanel:
            return "devpanel";
    }
    return "?";
}

}  // namespace

// The game and both streams are held by reference and must outlive the runner; the source name is
// its own copy.
ScriptRunner::ScriptRunner(play::HeadlessGame& game, std::ostream& out, std::ostream& err,
                           std::string sourceName)
    : game_(game), out_(out), err_(err), sourceName_(std::move(sourceName)) {}

void ScriptRunner::SetAppMode(DumpSections sections) {
    appMode_ = true;
    sections_ = std::move(sections);
}

// The quit test comes before each command, so commands left over after app-quit cause one message
// and still a true result. A quit as the last command causes no message.
bool ScriptRunner::Run(const std::vector<Command>& script) {
    for (const Command& command : script) {
        if (quit_) {
            err_ << sourceName_ << ":" << command.line
                 << ": the application has quit; the rest of the script is not played\n";
            return true;
        }
        if (!Execute(command)) {
            return false;
        }
    }
    return true;
}

void ScriptRunner::Dump() {
    std::vector<board::ResultEvent> events;
    if (play::GameScreen* screen = game_.Screen()) {
        events = screen->EventLog().Take();
    }
    if (!appMode_) {
        out_ << DumpState(game_, events) << '\n';
        return;
    }
    nlohmann::ordered_json json = GameStateJson(game_, events);
    json["screen"] = game_.CurrentScreenName();
    if (ui::BaseScreen* screen = game_.CurrentScreen()) {
        sections_.Add(*screen, json);
    }
    out_ << json.dump() << '\n';
}

void ScriptRunner::FinishScreenChange() {
    const double end = game_.Time() + kSettleLimitSeconds;
    while (game_.IsChangingScreen() && game_.Time() < end) {
        game_.Frame();
    }
}

bool ScriptRunner::MovePointer(const Command& command) {
    const render::Vec2 point = game_.Shell().Context().canvas.CanvasToScreen(
        {static_cast<float>(command.x), static_cast<float>(command.y)});
    pointer_.x = point.x;
    pointer_.y = point.y;
    switch (command.phase) {
        case PointerPhase::Down:
            Step(true, true, false);
            break;
        case PointerPhase::Move:
            Step(false, pointer_.held, false);
            break;
        case PointerPhase::Up:
            Step(false, false, true);
            break;
    }
    return true;
}

// Guards the commands that need the level: after a true result, Screen() can be dereferenced until
// the next frame runs.
bool ScriptRunner::OnGameScreen(const Command& command) {
    if (game_.Screen() != nullptr) {
        return true;
    }
    err_ << sourceName_ << ":" << command.line << ": '" << VerbOf(command.kind)
         << "' needs the level, but the game screen has been left for " << game_.CurrentScreenName()
         << "\n";
    return false;
}

// Moves pointer_ only when the cell is on the board; on failure it reports and leaves the old
// position. No frame runs here, so the game sees the move at the next Step.
bool ScriptRunner::Locate(const Command& command, const Cell& cell) {
    if (!OnGameScreen(command)) {
        return false;
    }
    const board::BoardArrays& board = game_.Screen()->Board();
    if (!board.Contains(cell.x, cell.y)) {
        err_ << sourceName_ << ":" << command.line << ": cell " << cell.x << "," << cell.y
             << " is off the " << board.Width << " x " << board.Height << " board\n";
        return false;
    }
    const render::Vec2 point = game_.Screen()->CellScreenPoint(cell.x, cell.y);
    pointer_.x = point.x;
    pointer_.y = point.y;
    return true;
}

// Runs exactly one frame at the position pointer_ already has. A press is down and held, a drag is
// held only, and a release is up only.
void ScriptRunner::Step(bool down, bool held, bool up) {
    pointer_.wentDown = down;
    pointer_.held = held;
    pointer_.wentUp = up;
    game_.Frame(pointer_);
}

bool ScriptRunner::Execute(const Command& command) {
    switch (command.kind) {
        case CommandKind::Swipe:
            for (const Cell& cell : command.cells) {
                if (!Locate(command, cell)) {
                    return false;
                }
            }
            Locate(command, command.cells.front());
            Step(true, true, false);
            for (std::size_t i = 1; i < command.cells.size(); ++i) {
                Locate(command, command.cells[i]);
                Step(false, true, false);
            }
            Step(false, false, true);
            return true;
        case CommandKind::Press:
            if (!Locate(command, command.cells.front())) {
                return false;
            }
            Step(true, true, false);
            return true;
        case CommandKind::Drag:
            if (!Locate(command, command.cells.front())) {
                return false;
            }
            Step(false, true, false);
            return true;
        case CommandKind::Release:
            if (!OnGameScreen(command)) {
                return false;
            }
            Step(false, false, true);
            return true;
        case CommandKind::Tap:
            if (!Locate(command, command.cells.front())) {
                return false;
            }
            Step(true, true, false);
            Step(false, false, true);
            return true;
        case CommandKind::Wait:
            game_.RunFor(command.seconds);
            if (appMode_) {
                FinishScreenChange();
            }
            return true;
        case CommandKind::Settle:
            if (!game_.RunUntilIdle(kSettleLimitSeconds)) {
                // Not fatal: the dump that follows shows what is still under way.
                err_ << sourceName_ << ":" << command.line << ": the board is still busy after "
                     << kSettleLimitSeconds << " s\n";
            } else if (settleNetwork && !settleNetwork()) {
                err_ << sourceName_ << ":" << command.line
                     << ": the back end's requests are still under way\n";
            }
            return true;
        case CommandKind::Dump:
            Dump();
            return true;
        case CommandKind::Powerup: {
            std::string error;
            if (!OnGameScreen(command)) {
                return false;
            }
            if (!ArmPowerupByName(*game_.Screen(), command.name, error)) {
                err_ << sourceName_ << ":" << command.line << ": " << Escaped(error) << '\n';
                return false;
            }
            return true;
        }
        case CommandKind::Popup:
            out_ << DumpPopups(game_) << '\n';
            return true;
        case CommandKind::PressButton:
            return PressButton(command);
        case CommandKind::AppPause:
            game_.AppPause();
            if (onVisibilityChanged) {
                onVisibilityChanged(false);
            }
            return true;
        case CommandKind::AppResume:
            game_.AppResume();
            if (onVisibilityChanged) {
                onVisibilityChanged(true);
            }
            return true;
        case CommandKind::AppQuit:
            game_.AppQuit();
            quit_ = true;
            return true;
        case CommandKind::Clock:
            game_.Clock().Advance(std::chrono::duration_cast<economy::Ticks>(
                std::chrono::duration<double>(command.seconds)));
            return true;
        case CommandKind::Screen:
            out_ << nlohmann::ordered_json{{"screen", game_.CurrentScreenName()}}.dump() << '\n';
            return true;
        case CommandKind::Pointer:
            return MovePointer(command);
        case CommandKind::DevPanel:
            return RunDevPanel(command);
    }
    return false;
}

bool ScriptRunner::RunDevPanel(const Command& command) {
    if (!devPanel_) {
        devPanel_ = std::make_unique<devtools::DebuggerTool>(devtools::DebuggerToolServices{
            .prefs = game_.Services().prefs,
            .sql = game_.Database(),
            .gameConfig = game_.Coins().GameConfig(),
            .goalsOf = cli::LevelFileIngredientGoals(game_.Assembly().Levels()),
            .onProgressChanged = onProgressChanged,
        });
        devPanel_->Start();
    }
    std::string error;
    if (!devPanel_->Run(command.name, command.button, error)) {
        err_ << sourceName_ << ":" << command.line << ": devpanel: " << error << '\n';
        return false;
    }
    return true;
}

bool ScriptRunner::PressTutorialTarget(const Command& command) {
    const auto fail = [&](const std::string& why) {
        err_ << sourceName_ << ":" << command.line << ": press " << kTutorialOwner << " "
             << Escaped(command.button) << ": " << why << '\n';
        return false;
    };
    if (command.button != "target") {
        return fail("the tutorial's one button is 'target'");
    }
    ui::BaseScreen* screen = game_.CurrentScreen();
    const scene::ObjectId target =
        screen != nullptr ? village::ShownClickTarget(*screen) : scene::kNullObject;
    if (target.IsNull()) {
        return fail("no tutorial click target is shown on " + game_.CurrentScreenName() +
                    "; nothing was tapped");
    }
    game_.Click(target);
    if (appMode_) {
        FinishScreenChange();
    }
    return true;
}

bool ScriptRunner::PressButton(const Command& command) {
    const auto fail = [&](const std::string& why) {
        err_ << sourceName_ << ":" << command.line << ": press " << Escaped(command.name) << " "
             << Escaped(command.button) << ": " << why << '\n';
        return false;
    };
    if (command.name == kTutorialOwner) {
        return PressTutorialTarget(command);
    }
    const scene::ObjectId button = FindSimButton(game_, command.name, command.button);
    if (button.IsNull()) {
        const std::vector<std::string> open = game_.OpenPopups();
        std::string shown;
        for (const std::string& name : open) {
            shown += (shown.empty() ? "" : ", ") + name;
        }
        return fail("no such button there (open popups: " + (shown.empty() ? "none" : shown) +
                    "; current screen: " + game_.CurrentScreenName() +
                    "; see --help for the button names)");
    }
    if (ui::BaseScreen* screen = game_.CurrentScreen()) {
        const ui::Vec2 centre = play::ElementCentre(game_.Engine().scene, button);
        const scene::ObjectId hit = game_.Shell().Pointer().HitTest(game_.Engine().scene, centre);
        if (village::IsTutorialDimming(*screen, hit)) {
            return fail("the tutorial's dimming covers it; a tap there does nothing (press " +
                        std::string(kTutorialOwner) + " target taps the step's target)");
        }
    }
    game_.Click(button);
    if (appMode_) {
        FinishScreenChange();
    }
    return true;
}

}  // namespace cf::sim
