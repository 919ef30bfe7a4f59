#include "app/sim/run_command.h"

#include <memory>

#include "app/cli/command_support.h"
#include "app/sim/run_options.h"
#include "app/sim/run_setup.h"
#include "app/sim/script_runner.h"
#include "app/sim/sim_buttons.h"
#include "app/sim/sim_script.h"
#include "board/asset_root.h"
#include "board/data_error.h"
#include "board/file_utils.h"
#include "play/game_screen.h"
#include "play/headless_game.h"

namespace cf::sim {
namespace {

using cli::kBadData;
using cli::kBadUsage;

int LevelNumber(const RunOptions& options, board::LevelLibrary& levels) {
    if (options.levelNumber) {
        const int number = *options.levelNumber;
        if (!board::FileUtils::FileExists(levels, "Levels/" + std::to_string(number))) {
            throw board::DataError(
                (board::AssetRoot() / "levels" / (std::to_string(number) + ".json")).string(), "",
                "no such level");
        }
        return number;
    }
    return board::FileUtils::RegisterLevel(levels, options.levelPath)->Number;
}

int Run(const RunOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // A bad script fails before anything is played.
    const std::vector<Command> script = ReadScript(options, in);
    RunPreferences preferences(options);
    play::HeadlessGameOptions gameOptions = HeadlessOptions(options, preferences.Store());
    const int number = LevelNumber(options, *gameOptions.levels);
    gameOptions.levelNumber = number;
    play::HeadlessGame game(gameOptions);
    if (!game.StartLevel()) {
        err << "crumbfold-sim: level " << number << " cannot be played (see above)\n";
        return kBadData;
    }
    ScriptRunner runner(game, out, err, ScriptSourceName(options));
    if (!runner.Run(script)) {
        return kBadData;
    }
    runner.Dump();
    return 0;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    if (args.empty()) {
        err << kRunUsage;
        return kBadUsage;
    }
    const bool help = args[0] == "--help" || args[0] == "help" ||
                      (args[0] == "run" && args.size() == 2 && args[1] == "--help");
    if (help) {
        out << kRunUsage << kScriptHelp << kButtonHelp;
        return 0;
    }
    if (args[0] != "run") {
        err << "crumbfold-sim: unknown command '" << args[0] << "'\n" << kRunUsage;
        return kBadUsage;
    }
    RunOptions options;
    try {
        options = ParseRunOptions({args.begin() + 1, args.end()});
    } catch (const UsageError& error) {
        err << "crumbfold-sim run: " << error.what() << '\n' << kRunUsage;
        return kBadUsage;
    }

    return RunReported(options, err, [&] { return Run(options, in, out, err); });
}

}  // namespace cf::sim
