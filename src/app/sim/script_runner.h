#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/sim/sim_script.h"
#include "platform/input/pointer.h"
#include "systems/board_session.h"

namespace cf::sim {

// Plays a parsed script on a session, one frame per pointer step, and prints dumps to `out`.
class ScriptRunner {
public:
    static constexpr double kSettleLimitSeconds = 120.0;

    ScriptRunner(systems::BoardSession& session, std::ostream& out, std::ostream& err,
                 std::string sourceName);

    // Runs the commands in order. Stops at a command that cannot run (a cell off the board, a
    // command this simulator does not play yet), reports it on `err` and returns false.
    bool Run(const std::vector<Command>& script);
    // Prints the state and the result events since the previous dump as one JSON line.
    void Dump();

private:
    bool Execute(const Command& command);
    bool Locate(const Command& command, const Cell& cell);
    void Step(bool down, bool held, bool up);

    systems::BoardSession& session_;
    std::ostream& out_;
    std::ostream& err_;
    std::string sourceName_;
    input::PointerState pointer_;
};

}  // namespace cf::sim
