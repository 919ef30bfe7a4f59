/*
 * Carries out one simulator command line: it parses the words, sets up preferences, seed,
 * configuration and level, plays the script on a headless game and prints a final dump. RunCommand
 * deals with usage, help and the reporting of errors, while Run does the work and lets script and
 * data errors escape to it. The preferences, log sink and data directory are process-wide, so they
 * are swapped in for the run and put back after it.
 */
#include "app/sim/run_command.h"

#include <fstream>
#include <memory>

#include "app/cli/command_support.h"
#include "app/sim/run_options.h"
#include "app/sim/script_runner.h"
#include "app/sim/sim_buttons.h"
#include "app/sim/sim_script.h"
#include "board/asset_root.h"
#include "board/data_error.h"
#include "board/file_utils.h"
#include "board/game_configuration.h"
#include "persistence/database_file.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "platform/resources/paths.h"
#include "play/game_screen.h"
#include "play/headless_game.h"

namespace cf::sim {
namespace {

using cli::kBadData;
using cli::kBadUsage;
using cli::LogToStream;

// Puts the process-wide preferences back when the run ends.
class PreferencesScope {
public:
    explicit PreferencesScope(std::unique_ptr<prefs::Preferences> store)
        : previous_(prefs::Install(std::move(store))) {}
    // The flush must come first: once the previous store is installed, Current() no longer refers
    // to the run's store and its changes would not be flushed here.
    ~PreferencesScope() {
        prefs::Current().Flush();
        prefs::Install(std::move(previous_));
    }
    PreferencesScope(const PreferencesScope&) = delete;
    PreferencesScope& operator=(const PreferencesScope&) = delete;

private:
    std::unique_ptr<prefs::Preferences> previous_;
};

// With no script the list is empty, so the level is started and dumped once. The name passed to
// ParseScript for "-" matches the one the runner uses in its own messages.
std::vector<Command> ReadScript(const RunOptions& options, std::istream& in) {
    if (options.script.empty()) {
        return {};
    }
    if (options.script == "-") {
        return ParseScript(in, "<stdin>");
    }
    std::ifstream file(options.script);
    if (!file) {
        throw ScriptError(options.script + ": cannot be read");
    }
    return ParseScript(file, options.script);
}

// The shipped loader reports failure by a null pointer, which is turned into a DataError here so
// that the caller has one way of failing to handle.
std::shared_ptr<const board::GameConfiguration> ReadConfiguration(const RunOptions& options) {
    if (options.configPath.empty()) {
        auto config = board::FileUtils::LoadGameConfiguration();
        if (!config) {
            throw board::DataError((board::AssetRoot() / "config/GameConfiguration.json").string(),
                                   "", "the shipped configuration cannot be used (see above)");
        }
        return config;
    }
    return std::make_shared<const board::GameConfiguration>(
        board::ReadGameConfigurationFile(options.configPath, options.configPath.string()));
}

// ParseRunOptions clears the path when it sets a number and the reverse, so testing the number is
// enough. A number is checked against the level files, while a path is registered and its level's
// number used.
int LevelNumber(const RunOptions& options) {
    if (options.levelNumber) {
        const int number = *options.levelNumber;
        if (!board::FileUtils::FileExists("Levels/" + std::to_string(number))) {
            throw board::DataError(
                (board::AssetRoot() / "levels" / (std::to_string(number) + ".json")).string(), "",
                "no such level");
        }
        return number;
    }
    return board::FileUtils::RegisterLevel(options.levelPath)->Number;
}

int Run(const RunOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // A bad script fails before anything is played.
    const std::vector<Command> script = ReadScript(options, in);

    std::unique_ptr<prefs::Preferences> store;
    if (options.dataDir.empty()) {
        store = std::make_unique<prefs::Preferences>();
    } else {
        // The override has to precede DataDir() on the next line, which locates the preferences
        // file.
        resources::SetDataDirOverride(options.dataDir);
        store = std::make_unique<prefs::Preferences>(resources::DataDir() / prefs::FileName);
    }
    // Must come before the loop below, which writes to whatever store is current.
    PreferencesScope preferences(std::move(store));
    // Applied in command-line order, so for "a=1" followed by "a=5" the stored value ends as 5.
    for (const auto& [key, value] : options.prefs) {
        prefs::Current().SetInt(key, value);
    }
    // Seeded before the game is built and the level started, so random draws made during those
    // steps repeat as well.
    random::Seed(options.seed);

    const auto config = ReadConfiguration(options);
    const int number = LevelNumber(options);
    play::HeadlessGameOptions gameOptions;
    gameOptions.config = config;
    gameOptions.levelNumber = number;
    gameOptions.ads = options.ads;
    if (!options.dataDir.empty()) {
        gameOptions.database = persistence::DatabaseLocation{
            resources::DataDir(), persistence::ShippedDatabasePath(resources::AssetRoot())};
    }
    // Declared after the preferences scope and so destroyed before it: the game still finds the
    // run's store while it is torn down.
    play::HeadlessGame game(gameOptions);
    if (!game.StartLevel()) {
        err << "crumbfold-sim: level " << number << " cannot be played (see above)\n";
        return kBadData;
    }
    ScriptRunner runner(game, out, err, options.script == "-" ? "<stdin>" : options.script);
    // A failed command ends the run without the final dump. A script that quits the application
    // counts as success and is still dumped.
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
    // Help after "run" is recognised only as the sole further word; in "run --level 3 --help" it
    // reaches ParseRunOptions and is an unknown option.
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

    LogToStream logging(err);
    board::FileUtils::Reset();
    // Starting from failure means the handlers below only have to print; Run's result replaces it
    // when nothing is thrown.
    int status = kBadData;
    try {
        status = Run(options, in, out, err);
    } catch (const ScriptError& error) {
        err << "crumbfold-sim: " << error.what() << '\n';
    } catch (const board::DataError& error) {
        err << "crumbfold-sim: " << error.what() << '\n';
    }
    // By now Run has returned and its preferences have been flushed, so the override is no longer
    // needed and does not leak into a later call.
    if (!options.dataDir.empty()) {
        resources::SetDataDirOverride({});
    }
    return status;
}

}  // namespace cf::sim
