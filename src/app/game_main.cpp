#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/version.h"
#include "app/game/game_options.h"
#include "app/game/window_game.h"
#include "app/game/window_placement.h"
#include "devtools/imgui/debugger_panel.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/resources/paths.h"
#include "platform/sdl/sdl_window.h"

namespace {

// Debug builds are the testers': the panel is always there. A release build shows it only to a
// player who asks with --developer.
#ifdef CRUMBFOLD_DEVELOPER_BUILD
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(cf::app::kGameUsage, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::puts(cf::cli::VersionLine("crumbfold").c_str());
        return 0;
    }
    cf::app::GameOptions options;
    try {
        options = cf::app::ParseGameOptions(args);
    } catch (const cf::app::GameUsageError& error) {
        std::fprintf(stderr, "crumbfold: %s\n%s", error.what(), cf::app::kGameUsage);
        return 2;
    }

    if (!options.dataDir.empty()) {
        cf::resources::SetDataDirOverride(options.dataDir);
    }
    cf::prefs::Preferences store(cf::resources::DataDir() / cf::prefs::FileName);

    cf::render::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.assets = cf::resources::AssetRoot();
    windowOptions.firstAtlases = cf::app::FirstScreenAtlases(options);
    const std::filesystem::path placementFile =
        cf::resources::DataDir() / cf::app::kWindowPlacementFile;
    if (!options.sizeGiven) {
        windowOptions.placement = cf::app::LoadWindowPlacement(placementFile);
    }
    std::unique_ptr<cf::render::Window> window = cf::sdl::OpenWindow(windowOptions);
    if (!window) {
        return 1;  // logged by the window
    }
    cf::app::DeveloperPanelFactory developerPanel;
    if (options.developer || kDeveloperBuild) {
        developerPanel = [](cf::devtools::DebuggerTool& tool, cf::devtools::TimeScale& scale) {
            return std::make_unique<cf::devtools::DebuggerPanel>(tool, scale);
        };
    }
    const int code = cf::app::RunWindowGame(options, *window, store, launched, {}, developerPanel);
    store.Flush();
    if (options.screenshot.empty()) {
        cf::app::SaveWindowPlacement(placementFile, window->Placement());
    }
    return code;
}
