#include "app/sim/app_command.h"

#include "app/cli/command_support.h"
#include "app/cli/panel_change.h"
#include "app/sim/app_help.h"
#include "app/sim/dump_sections.h"
#include "app/sim/run_options.h"
#include "app/sim/run_setup.h"
#include "app/sim/script_runner.h"
#include "play/headless_game.h"
#include "village/app_screens.h"

namespace cf::sim {
namespace {

using cli::kBadData;
using cli::kBadUsage;

int Run(const RunOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::vector<Command> script = ReadScript(options, in);
    PreferencesScope preferences(options);
    play::HeadlessGameOptions gameOptions = HeadlessOptions(options);
    gameOptions.screens = village::AppScreenSet();
    play::HeadlessGame game(gameOptions);
    if (!game.StartScreen(village::AppScreens::kFirstScreen)) {
        err << "crumbfold-sim: the home screen cannot be opened (see above)\n";
        return kBadData;
    }
    ScriptRunner runner(game, out, err, ScriptSourceName(options));
    runner.SetAppMode(AppDumpSections());
    runner.onProgressChanged = [&game](std::string_view operation) {
        cli::TakeUpPanelChange(game.Assembly(), operation);
    };
    if (!runner.Run(script)) {
        return kBadData;
    }
    runner.Dump();
    return 0;
}

}  // namespace

int AppCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "help")) {
        out << kAppUsage << kScriptHelp << kAppScriptHelp << AppButtonHelp();
        return 0;
    }
    RunOptions options;
    try {
        options = ParseRunOptions(args, false);
    } catch (const UsageError& error) {
        err << "crumbfold-sim app: " << error.what() << '\n' << kAppUsage;
        return kBadUsage;
    }

    return RunReported(options, err, [&] { return Run(options, in, out, err); });
}

}  // namespace cf::sim
