#include "app/replay/replay_command.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli/command_support.h"
#include "app/replay/replay_file.h"
#include "app/replay/replay_player.h"

namespace cf::replay {
namespace {

// The top-level fields of two board states that differ, or why `expectedPath` cannot be read.
std::string Differences(const std::string& played, const std::filesystem::path& expectedPath) {
    std::ifstream in(expectedPath);
    std::string expectedText;
    if (!in || !std::getline(in, expectedText)) {
        return expectedPath.string() + ": cannot be read";
    }
    const nlohmann::json expected = nlohmann::json::parse(expectedText, nullptr, false);
    if (expected.is_discarded() || !expected.is_object()) {
        return expectedPath.string() + ":1: not a JSON object";
    }
    const nlohmann::json actual = nlohmann::json::parse(played);
    std::string differences;
    for (const auto& [key, value] : expected.items()) {
        if (!actual.contains(key) || actual[key] != value) {
            differences += (differences.empty() ? "" : ", ") + key;
        }
    }
    for (const auto& [key, value] : actual.items()) {
        if (!expected.contains(key)) {
            differences += (differences.empty() ? "" : ", ") + key;
        }
    }
    return differences.empty()
               ? std::string()
               : "the replay ended on another board than the window: " + differences + " differ";
}

}  // namespace

int ReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    bool check = false;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "help") {
            out << kReplayUsage;
            return 0;
        }
        if (arg == "--check") {
            check = true;
        } else if (!arg.starts_with("--") && file.empty()) {
            file = arg;
        } else {
            err << "crumbfold-sim replay: unexpected argument \"" << arg << "\"\n" << kReplayUsage;
            return cli::kBadUsage;
        }
    }
    if (file.empty()) {
        err << "crumbfold-sim replay: no replay file given\n" << kReplayUsage;
        return cli::kBadUsage;
    }
    const cli::LogToStream log(err);
    ReplayOutcome outcome;
    try {
        outcome = PlayReplay(ReadReplayFile(file), file);
    } catch (const ReplayError& error) {
        err << "crumbfold-sim replay: " << error.what() << '\n';
        return cli::kBadData;
    }
    out << outcome.finalState << '\n';
    if (check) {
        std::filesystem::path expected = file;
        expected += std::string(kFinalSuffix);
        if (const std::string differences = Differences(outcome.finalState, expected);
            !differences.empty()) {
            err << "crumbfold-sim replay: " << differences << '\n';
            return cli::kBadData;
        }
        err << "crumbfold-sim replay: " << outcome.framesPlayed
            << " frames played; the board matches the window's\n";
    }
    return 0;
}

}  // namespace cf::replay
