#pragma once

#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The simulator's script: one command per line, '#' starts a comment. Cells are (column, row),
// row 0 at the top.
namespace cf::sim {

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

enum class CommandKind {
    Swipe,  // press on the first cell, drag through the others one frame each, release
    Press,
    Drag,
    Release,
    Tap,
    Wait,    // seconds
    Settle,  // run until idle, bounded
    Dump,
    Powerup,      // arm a powerup by name
    Popup,        // print the open popups
    PressButton,  // press <popup-or-screen> <button>
    AppPause,
    AppResume,
    AppQuit,
    Clock,     // advance the wall clock by seconds
    Screen,    // print the current screen's name
    Pointer,   // the pointer down, moved or up at a reference-canvas point
    DevPanel,  // a developer panel operation by name, with the field's text
};

enum class PointerPhase { Down, Move, Up };

struct Command {
    CommandKind kind = CommandKind::Dump;
    std::vector<Cell> cells;                  // Swipe: two or more; Press, Drag, Tap: one
    double seconds = 0.0;                     // Wait, Clock
    std::string name;                         // Powerup: powerup name; PressButton: popup or
                                              // screen; DevPanel: the operation
    std::string button;                       // PressButton; DevPanel: the field's text
    PointerPhase phase = PointerPhase::Move;  // Pointer
    double x = 0.0;                           // Pointer: canvas units, origin at the centre, y up
    double y = 0.0;
    int line = 0;  // 1-based line in the script, for messages
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest `wait`, like the settle limit: a script waits for the game, not for ever.
inline constexpr double kMaxWaitSeconds = 3600.0;
// The furthest one `clock` moves the wall clock (about a thousand years); the clock itself stops
// at the last moment a stored date can hold.
inline constexpr double kMaxClockSeconds = 3.2e10;

// Script text as an error line may show it: control bytes, DEL and bytes above 0x7e become \xNN,
// so a script cannot write escape sequences to the terminal through its own error message.
std::string Escaped(std::string_view text);

// Throws ScriptError naming the source, the line and the problem.
std::vector<Command> ParseScript(std::istream& in, const std::string& sourceName);
Command ParseCommandLine(const std::string& text, int line, const std::string& sourceName);

}  // namespace cf::sim
