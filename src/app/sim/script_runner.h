#pragma once

#include <string_view>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/dump_sections.h"
#include "app/sim/sim_script.h"
#include "devtools/debugger_tool.h"
#include "platform/input/pointer.h"
#include "play/headless_game.h"

namespace cf::sim {

// Plays a parsed script on the game, one frame per pointer step, and prints dumps to `out`.
class ScriptRunner {
public:
    static constexpr double kSettleLimitSeconds = 120.0;
    // `press Tutorial target` taps the click target the current screen's tutorial shows.
    static constexpr std::string_view kTutorialOwner = "Tutorial";

    ScriptRunner(play::HeadlessGame& game, std::ostream& out, std::ostream& err,
                 std::string sourceName);
    // The whole game: every dump names the screen and adds the current screen's sections, and a
    // wait runs on until a change of screen it ends in has finished.
    void SetAppMode(DumpSections sections);

    // Runs the commands in order. Stops at a command that cannot run (a cell off the board, a
    // button that is not there), reports it on `err` and returns false. `app-quit` ends the run:
    // later commands are not played.
    bool Run(const std::vector<Command>& script);
    // Prints the state and the result events since the previous dump as one JSON line.
    void Dump();

    // Called after a developer panel operation changed stored progress, so the screens shown
    // read it again.
    std::function<void(std::string_view operation)> onProgressChanged;
    // Run by `settle` once the game has come to rest: waits for the back end's requests and the
    // steps they start; false when they were still under way at its limit.
    std::function<bool()> settleNetwork;
    // Told when `app-pause` hides the application and `app-resume` shows it again, beside the
    // game screen (the Facebook sign-in's visibility handler).
    std::function<void(bool shown)> onVisibilityChanged;

private:
    bool Execute(const Command& command);
    bool Locate(const Command& command, const Cell& cell);
    bool PressButton(const Command& command);
    bool PressTutorialTarget(const Command& command);
    // The board commands need the game screen; false, reported, once it has been left.
    bool OnGameScreen(const Command& command);
    void Step(bool down, bool held, bool up);
    bool RunDevPanel(const Command& command);
    bool MovePointer(const Command& command);
    // Frames until no change of screen is under way, at most kSettleLimitSeconds.
    void FinishScreenChange();

    play::HeadlessGame& game_;
    std::ostream& out_;
    std::ostream& err_;
    std::string sourceName_;
    input::PointerState pointer_;
    bool quit_ = false;
    std::unique_ptr<devtools::DebuggerTool> devPanel_;
    bool appMode_ = false;
    DumpSections sections_;
};

}  // namespace cf::sim
