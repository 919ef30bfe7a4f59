#include "app/sim/app_command.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "app/cli/command_support.h"
#include "app/cli/panel_change.h"
#include "app/sim/app_help.h"
#include "app/sim/dump_sections.h"
#include "app/sim/run_options.h"
#include "app/sim/run_setup.h"
#include "app/sim/script_runner.h"
#include "online/backend_services.h"
#include "platform/resources/paths.h"
#include "play/headless_game.h"
#include "village/app_screens.h"

namespace cf::sim {
namespace {

using cli::kBadData;
using cli::kBadUsage;

constexpr double kNetworkSettleSeconds = 60.0;

// The answers' handlers may start game-time steps (a sign-in's delayed call, a popup) and those
// may send more: both sides take turns until neither has anything under way.
bool SettleWithBackend(play::HeadlessGame& game, online::BackendServices& backend) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(kNetworkSettleSeconds));
    for (;;) {
        const double left = std::chrono::duration<double>(end - Clock::now()).count();
        if (!backend.SettleNetwork(std::max(left, 0.0))) {
            return false;
        }
        if (!game.RunUntilIdle(ScriptRunner::kSettleLimitSeconds)) {
            return false;
        }
        if (backend.RequestsUnderWay() == 0) {
            return true;
        }
    }
}

int Run(const RunOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::vector<Command> script = ReadScript(options, in);
    PreferencesScope preferences(options);
    play::HeadlessGameOptions gameOptions = HeadlessOptions(options);
    // Made once, before the game and outliving it, as the window makes it.
    std::optional<online::BackendServices> backend;
    if (!options.backendUrl.empty() || !options.dataDir.empty()) {
        backend = online::CreateBackendServices(resources::DataDir(), options.backendUrl);
    }
    gameOptions.screens =
        village::AppScreenSet({.account = nullptr, .backend = backend ? &*backend : nullptr});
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
    if (backend) {
        runner.settleNetwork = [&game, &backend] { return SettleWithBackend(game, *backend); };
    }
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
