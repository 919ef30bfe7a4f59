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
#include "platform/log/log.h"
#include "platform/resources/paths.h"
#include "play/headless_game.h"
#include "village/app_screens.h"

namespace cf::sim {
namespace {

using cli::kBadData;
using cli::kBadUsage;

constexpr double kNetworkSettleSeconds = 60.0;

// The online services' wall clock in a headless run: the real one, moved on with the lives'
// clock by the script's `clock` (never back), so a script lets a sign-in code's polling interval
// or its life pass without waiting for it. Real time still passes: the servers' own waits hold.
class SimWallClock {
public:
    std::chrono::steady_clock::time_point Now() {
        if (game_ != nullptr) {
            ahead_ = std::max(ahead_, game_->Now() - start_);
        }
        return std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(ahead_);
    }
    // Null: it keeps how far it was moved.
    void Follow(const economy::ManualClock* game) {
        game_ = game;
        if (game_ != nullptr) {
            start_ = game_->Now() - ahead_;
        }
    }

private:
    const economy::ManualClock* game_ = nullptr;
    economy::LocalTime start_{};
    economy::Ticks ahead_{};
};

// Headless runs never start a browser: they say what they would open.
class LoggedUrlOpener final : public desktop::UrlOpener {
public:
    bool Open(std::string_view url) override {
        log::Info("would open " + std::string(url) + " in the browser");
        return true;
    }
};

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
    RunPreferences preferences(options);
    play::HeadlessGameOptions gameOptions = HeadlessOptions(options, preferences.Store());
    // Made once, before the game and outliving it, as the window makes it.
    const auto wallClock = std::make_shared<SimWallClock>();
    std::optional<online::BackendServices> backend;
    if (!options.backendUrl.empty() || !options.dataDir.empty()) {
        backend = online::CreateBackendServices(resources::DataDir(),
                                                {.backendUrl = options.backendUrl,
                                                 .fbm = nullptr,
                                                 .clock = [wallClock] { return wallClock->Now(); },
                                                 .links = std::make_unique<LoggedUrlOpener>(),
                                                 .prefs = &preferences.Store()});
    }
    online::FBManager* fbm = backend ? backend->facebook.get() : nullptr;
    gameOptions.screens =
        village::AppScreenSet({.account = nullptr, .backend = backend ? &*backend : nullptr});
    play::HeadlessGame game(gameOptions);
    wallClock->Follow(&game.Clock());
    if (fbm != nullptr) {
        fbm->SetTimeScaleSetter([&game](float scale) { game.Engine().tweens.SetTimeScale(scale); });
    }
    // The back end outlives the game: it lets go of the game's clock and time scale first.
    struct LetGo {
        SimWallClock& clock;
        online::FBManager* fbm;
        ~LetGo() {
            if (fbm != nullptr) {
                fbm->SetTimeScaleSetter({});
            }
            clock.Follow(nullptr);
        }
    } letGo{*wallClock, fbm};
    if (!game.StartScreen(village::AppScreens::kFirstScreen)) {
        err << "crumbfold-sim: the home screen cannot be opened (see above)\n";
        return kBadData;
    }
    ScriptRunner runner(game, out, err, ScriptSourceName(options));
    runner.SetAppMode(AppDumpSections(backend ? &*backend : nullptr));
    runner.onProgressChanged = [&game](std::string_view operation) {
        cli::TakeUpPanelChange(game.Assembly(), operation);
    };
    if (backend) {
        runner.settleNetwork = [&game, &backend] { return SettleWithBackend(game, *backend); };
    }
    if (fbm != nullptr) {
        runner.onVisibilityChanged = [fbm](bool shown) { fbm->OnVisibilityChanged(shown); };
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
