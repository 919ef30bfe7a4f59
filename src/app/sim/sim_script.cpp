#include "app/sim/sim_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace cf::sim {
namespace {

std::vector<std::string> SplitWords(const std::string& text) {
    std::istringstream words(text);
    std::vector<std::string> out;
    for (std::string word; words >> word;) {
        out.push_back(word);
    }
    return out;
}

class LineParser {
public:
    LineParser(std::vector<std::string> words, int line, const std::string& source)
        : words_(std::move(words)), line_(line), source_(source) {}

    [[noreturn]] void Fail(const std::string& reason) const {
        throw ScriptError(source_ + ":" + std::to_string(line_) + ": " + Escaped(reason));
    }

    // The verb is word 0, so "wait 2" has two words and one argument. The word list must not be
    // empty, or the unsigned size() - 1 wraps around.
    void ExpectArgs(std::size_t count) const {
        if (words_.size() - 1 != count) {
            Fail("'" + words_[0] + "' takes " + std::to_string(count) + " argument" +
                 (count == 1 ? "" : "s") + ", got " + std::to_string(words_.size() - 1));
        }
    }

    // Splits at the first comma: "3,4" gives x 3 and y 4. In "1,2,3" the second part is "2,3",
    // which ParseInt refuses because a comma is left over.
    Cell ParseCell(const std::string& word) const {
        auto comma = word.find(',');
        if (comma == std::string::npos) {
            Fail("cell '" + word + "' is not of the form x,y");
        }
        Cell cell;
        if (!ParseInt(word.substr(0, comma), cell.x) || !ParseInt(word.substr(comma + 1), cell.y) ||
            cell.x < 0 || cell.y < 0) {
            Fail("cell '" + word + "' is not two non-negative integers x,y");
        }
        return cell;
    }

    double ParseSeconds(const std::string& word, bool allowPlusSign, double most) const {
        std::string digits = word;
        if (allowPlusSign && !digits.empty() && digits[0] == '+') {
            digits.erase(0, 1);
        }
        double value = 0.0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value) ||
            value < 0.0) {
            Fail("'" + word + "' is not a non-negative number of seconds");
        }
        if (value > most) {
            std::ostringstream limit;
            limit << most;
            Fail("'" + word + "' is more than " + limit.str() + " seconds");
        }
        return value;
    }

    // A canvas coordinate: any finite number.
    double ParseNumber(const std::string& word) const {
        double value = 0.0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || ec != std::errc() || end != word.data() + word.size() ||
            !std::isfinite(value)) {
            Fail("'" + word + "' is not a number");
        }
        return value;
    }

    const std::vector<std::string>& Words() const { return words_; }

private:
    // Succeeds only if the number fills the text; a value too large for int comes back as an error
    // code, not wrapped.
    static bool ParseInt(const std::string& text, int& out) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size() && !text.empty();
    }

    std::vector<std::string> words_;
    int line_;
    const std::string& source_;
};

}  // namespace

std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e || c == '\\') {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

Command ParseCommandLine(const std::string& text, int line, const std::string& sourceName) {
    LineParser parser(SplitWords(text), line, sourceName);
    const auto& words = parser.Words();
    if (words.empty()) {
        parser.Fail("the line holds no command");
    }
    const std::string& verb = words.front();
    Command command;
    command.line = line;

    auto singleCell = [&](CommandKind kind) {
        parser.ExpectArgs(1);
        command.kind = kind;
        command.cells.push_back(parser.ParseCell(words[1]));
    };
    auto noArgs = [&](CommandKind kind) {
        parser.ExpectArgs(0);
        command.kind = kind;
    };

    if (verb == "swipe") {
        if (words.size() < 3) {
            parser.Fail("'swipe' needs at least two cells");
        }
        command.kind = CommandKind::Swipe;
        for (std::size_t i = 1; i < words.size(); ++i) {
            command.cells.push_back(parser.ParseCell(words[i]));
        }
    } else if (verb == "press" && words.size() == 3) {
        command.kind = CommandKind::PressButton;
        command.name = words[1];
        command.button = words[2];
    } else if (verb == "press") {
        singleCell(CommandKind::Press);
    } else if (verb == "drag") {
        singleCell(CommandKind::Drag);
    } else if (verb == "tap") {
        singleCell(CommandKind::Tap);
    } else if (verb == "release") {
        noArgs(CommandKind::Release);
    } else if (verb == "wait") {
        parser.ExpectArgs(1);
        command.kind = CommandKind::Wait;
        command.seconds = parser.ParseSeconds(words[1], false, kMaxWaitSeconds);
    } else if (verb == "clock") {
        parser.ExpectArgs(1);
        if (words[1].empty() || words[1][0] != '+') {
            parser.Fail("'clock' takes +<seconds>");
        }
        command.kind = CommandKind::Clock;
        command.seconds = parser.ParseSeconds(words[1], true, kMaxClockSeconds);
    } else if (verb == "settle") {
        noArgs(CommandKind::Settle);
    } else if (verb == "dump") {
        noArgs(CommandKind::Dump);
    } else if (verb == "popup") {
        noArgs(CommandKind::Popup);
    } else if (verb == "powerup") {
        parser.ExpectArgs(1);
        command.kind = CommandKind::Powerup;
        command.name = words[1];
    } else if (verb == "devpanel") {
        if (words.size() < 2) {
            parser.Fail("'devpanel' needs an operation, e.g. 'devpanel SetCoin 500'");
        }
        command.kind = CommandKind::DevPanel;
        command.name = words[1];
        for (std::size_t i = 2; i < words.size(); ++i) {
            command.button += (i > 2 ? " " : "") + words[i];
        }
    } else if (verb == "screen") {
        noArgs(CommandKind::Screen);
    } else if (verb == "pointer") {
        parser.ExpectArgs(3);
        command.kind = CommandKind::Pointer;
        if (words[1] == "down") {
            command.phase = PointerPhase::Down;
        } else if (words[1] == "move") {
            command.phase = PointerPhase::Move;
        } else if (words[1] == "up") {
            command.phase = PointerPhase::Up;
        } else {
            parser.Fail("'pointer' takes down, move or up, then X Y");
        }
        command.x = parser.ParseNumber(words[2]);
        command.y = parser.ParseNumber(words[3]);
    } else if (verb == "app-pause") {
        noArgs(CommandKind::AppPause);
    } else if (verb == "app-resume") {
        noArgs(CommandKind::AppResume);
    } else if (verb == "app-quit") {
        noArgs(CommandKind::AppQuit);
    } else {
        parser.Fail("unknown command '" + verb + "'");
    }
    return command;
}

std::vector<Command> ParseScript(std::istream& in, const std::string& sourceName) {
    std::vector<Command> commands;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        // Blank by the same measure the words are split by (a vertical tab or form feed alone
        // is a blank line, not a command with no verb).
        if (SplitWords(line).empty()) {
            continue;
        }
        commands.push_back(ParseCommandLine(line, lineNumber, sourceName));
    }
    return commands;
}

}  // namespace cf::sim
