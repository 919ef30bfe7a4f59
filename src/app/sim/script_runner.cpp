#include "app/sim/script_runner.h"

#include "app/sim/powerup_command.h"
#include "app/sim/state_dump.h"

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
    }
    return "?";
}

}  // namespace

ScriptRunner::ScriptRunner(systems::BoardSession& session, std::ostream& out, std::ostream& err,
                           std::string sourceName)
    : session_(session), out_(out), err_(err), sourceName_(std::move(sourceName)) {}

bool ScriptRunner::Run(const std::vector<Command>& script) {
    for (const Command& command : script) {
        if (!Execute(command)) {
            return false;
        }
    }
    return true;
}

void ScriptRunner::Dump() {
    out_ << DumpState(session_, session_.EventLog().Take()) << '\n';
}

bool ScriptRunner::Locate(const Command& command, const Cell& cell) {
    const board::BoardArrays& board = session_.Board();
    if (!board.Contains(cell.x, cell.y)) {
        err_ << sourceName_ << ":" << command.line << ": cell " << cell.x << "," << cell.y
             << " is off the " << board.Width << " x " << board.Height << " board\n";
        return false;
    }
    const render::Vec2 point = session_.CellScreenPoint(cell.x, cell.y);
    pointer_.x = point.x;
    pointer_.y = point.y;
    return true;
}

void ScriptRunner::Step(bool down, bool held, bool up) {
    pointer_.wentDown = down;
    pointer_.held = held;
    pointer_.wentUp = up;
    session_.Frame(pointer_);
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
            session_.RunFor(command.seconds);
            return true;
        case CommandKind::Settle:
            if (!session_.RunUntilIdle(kSettleLimitSeconds)) {
                // Not fatal: the dump that follows shows what is still under way.
                err_ << sourceName_ << ":" << command.line << ": the board is still busy after "
                     << kSettleLimitSeconds << " s\n";
            }
            return true;
        case CommandKind::Dump:
            Dump();
            return true;
        case CommandKind::Powerup: {
            std::string error;
            if (!ArmPowerupByName(session_, command.name, error)) {
                err_ << sourceName_ << ":" << command.line << ": " << error << '\n';
                return false;
            }
            return true;
        }
        case CommandKind::Popup:
        case CommandKind::PressButton:
        case CommandKind::AppPause:
        case CommandKind::AppResume:
        case CommandKind::AppQuit:
        case CommandKind::Clock:
            break;
    }
    err_ << sourceName_ << ":" << command.line << ": '" << VerbOf(command.kind)
         << "' cannot be played by this simulator yet\n";
    return false;
}

}  // namespace cf::sim
