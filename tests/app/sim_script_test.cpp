#include "app/sim/sim_script.h"

#include <gtest/gtest.h>

#include <sstream>

using cf::sim::Cell;
using cf::sim::CommandKind;
using cf::sim::ParseScript;
using cf::sim::ScriptError;

namespace {

// The file name is just the label that error messages begin with; the text itself comes from the
// string.
std::vector<cf::sim::Command> Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseScript(in, "moves.txt");
}

}  // namespace

TEST(SimScript, ParsesEveryCommandAndSkipsComments) {
    auto commands = Parse(
        "# opening\n"
        "swipe 0,0 1,1 2,1   # diagonal then across\n"
        "\n"
        "press 3,4\n"
        "drag 4,4\n"
        "release\n"
        "tap 2,2\n"
        "wait 0.5\n"
        "settle\n"
        "powerup Hammer\n"
        "press WinPopup continue\n"
        "clock +3900\n"
        "dump\n");
    ASSERT_EQ(commands.size(), 11u);
    EXPECT_EQ(commands[0].kind, CommandKind::Swipe);
    EXPECT_EQ(commands[0].cells, (std::vector<Cell>{{0, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].kind, CommandKind::Press);
    EXPECT_EQ(commands[1].cells[0], (Cell{3, 4}));
    EXPECT_EQ(commands[5].seconds, 0.5);
    EXPECT_EQ(commands[7].name, "Hammer");
    // The word press makes two kinds of command: a cell after it gives Press, and a popup with a
    // button gives PressButton.
    EXPECT_EQ(commands[8].kind, CommandKind::PressButton);
    EXPECT_EQ(commands[8].name, "WinPopup");
    EXPECT_EQ(commands[8].button, "continue");
    EXPECT_EQ(commands[9].seconds, 3900.0);
    EXPECT_EQ(commands[10].kind, CommandKind::Dump);
}

TEST(SimScript, BadLinesNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"dump\nexplode 1,1\n", "moves.txt:2: unknown command 'explode'"},
        {"swipe 1,1\n", "moves.txt:1: 'swipe' needs at least two cells"},
        {"tap 1;1\n", "moves.txt:1: cell '1;1' is not of the form x,y"},
        {"tap -1,2\n", "moves.txt:1: cell '-1,2' is not two non-negative integers x,y"},
        {"wait soon\n", "moves.txt:1: 'soon' is not a non-negative number of seconds"},
        {"clock 60\n", "moves.txt:1: 'clock' takes +<seconds>"},
        {"release now\n", "moves.txt:1: 'release' takes 0 arguments, got 1"},
        // Bounded like settle: these never returned, or overflowed the clock.
        {"wait 1e9\n", "moves.txt:1: '1e9' is more than 3600 seconds"},
        {"clock +1e12\n", "moves.txt:1: '+1e12' is more than 3.2e+10 seconds"},
        // Script bytes are shown escaped, never sent to the terminal as they are.
        // Found by the fuzzer: a line of only a vertical tab ended the process.
        {"\x0b\n\f\nexplode\n", "moves.txt:3: unknown command 'explode'"},
        {"\x1b[2Jboom\n", "moves.txt:1: unknown command '\\x1b[2Jboom'"},
        {"tap \x07\xff,1\n",
         "moves.txt:1: cell '\\x07\\xff,1' is not two non-negative integers x,y"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.text);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}
